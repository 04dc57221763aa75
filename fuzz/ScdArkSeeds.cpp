// Writes seed inputs for hm_fuzz_scd_ark from the fixture writer: hm_fuzz_scd_ark_seeds DIR
#include "engine/core/Files.h"
#include "fixtures/ArkWriter.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hm_fuzz_scd_ark_seeds DIR\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    if (!engine::files::MakeDirectories(dir)) {
        return 1;
    }
    std::vector<uint8_t> block(326 + 2 * 16 + 5, 0);
    block[0] = 2;
    block[326 + 2] = 1;
    block[342 + 2] = 10;
    fixtures::ArkWriter ark(fixtures::ArkWriter::Format::GK2);
    ark.Add(block);
    ark.AddEmpty();
    fixtures::ArkWriter::Block packed;
    packed.Bytes = block;
    packed.Compress = true;
    ark.Add(packed);
    return engine::files::WriteAllBytesAtomic(dir + "scd.ark", ark.Bytes()) ? 0 : 1;
}
