// Writes seed inputs for hm_fuzz_cnv_ark and hm_fuzz_cnv_machine from the fixture writers:
// hm_fuzz_cnv_seeds ark|machine DIR
#include "engine/core/Files.h"
#include "fixtures/CnvArkWriter.h"
#include "fixtures/SampleConversations.h"

#include <cstdio>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

namespace {

// The order fixes archive slots and machine file numbers. The first program takes a remainder by
// zero; the third jumps back to its own start.
const char* const kPrograms[] = {
    "PUSHI 7 PUSHI 2 OPDIV PUSHI 0 OPMOD EXIT_OP",
    "CALL sub PUSHI 5 SAY_OP EXIT_OP sub: PUSHI 1 POP RET",
    "loop: PUSHI 1 BNE loop",
    "PUSHI 9 SPTOBP PUSHI_EFF -1 FETCHM PUSHI 4 ADDSP BPTOSP PUSHBP POPBP RET RET",
    "PUSHI 300 PUSHI 2 STO PUSHI 20 PUSHI 1 CALLI 0 POP POP PUSH_REG SAVE_REG JMP 40",
};

// All programs share these imports, so only the code differs between slots.
fixtures::CnvConversation Conversation(const char* source) {
    fixtures::CnvConversation c;
    c.stringBlock = 3600;
    c.imports = {{"babl_menu", 0, 273, 297}, {"npc_hp", 5, 271, 0}, {"print", 1, 273, 0}};
    c.code = fixtures::AssembleCnv(source);
    return c;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: hm_fuzz_cnv_seeds ark|machine DIR\n");
        return 2;
    }
    const std::string kind = argv[1];
    const std::string dir = std::string(argv[2]) + "/";
    if (!engine::files::MakeDirectories(dir)) {
        return 1;
    }
    std::vector<Bytes> seeds;
    if (kind == "ark") {
        Bytes sample = fixtures::sample::SampleCnvArk();
        // The archive target reads byte 0 as the game; an even value picks the GK1 reader.
        sample.insert(sample.begin(), 0);
        seeds.push_back(sample);
        for (bool gk2 : {false, true}) {
            fixtures::CnvArkWriter ark(gk2 ? fixtures::ArkWriter::Format::GK2 : fixtures::ArkWriter::Format::GK1);
            int slot = 1;
            for (const char* program : kPrograms) {
                ark.Set(slot++, Conversation(program));
            }
            Bytes image = ark.Bytes();
            // Must match the format written above: odd sends the image to the GK2 reader.
            image.insert(image.begin(), static_cast<uint8_t>(gk2 ? 1 : 0));
            seeds.push_back(image);
        }
    } else {
        std::vector<const char*> programs(std::begin(kPrograms), std::end(kPrograms));
        for (const char* program : programs) {
            // The machine target's header: 3 function records, frame base 13 * 16 = 208, then the
            // record numbers 0, 5 and 1, the same as the imports in Conversation.
            Bytes seed{3, 13, 0, 5, 1};
            for (uint16_t w : fixtures::AssembleCnv(program)) {
                // Low byte first, as the target joins them: 300 is written as 44, 1.
                seed.push_back(static_cast<uint8_t>(w));
                seed.push_back(static_cast<uint8_t>(w >> 8));
            }
            seeds.push_back(seed);
        }
    }
    // ark_0 is the sample, ark_1 the GK1 archive and ark_2 the GK2 one; machine seeds run from 0
    // to 4. A failed write stops here and leaves the earlier files in place.
    for (size_t i = 0; i < seeds.size(); ++i) {
        if (!engine::files::WriteAllBytesAtomic(dir + kind + "_" + std::to_string(i), seeds[i])) {
            return 1;
        }
    }
    return 0;
}
