// Writes seed inputs for hm_fuzz_scd_ark from the fixture writer: hm_fuzz_scd_ark_seeds DIR
#include "engine/core/Files.h"
#include "fixtures/ArkWriter.h"
#include "fixtures/ScdArkWriter.h"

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
    // Room for 326 leading bytes, two 16-byte rows and 5 spare bytes, 363 in all, so the block
    // doesn't end on a row boundary. The rows start at 326 and 342, and byte 0 holds their number.
    std::vector<uint8_t> block(326 + 2 * 16 + 5, 0);
    block[0] = 2;
    block[326 + 2] = 1;
    block[342 + 2] = 10;
    fixtures::ArkWriter ark(fixtures::ArkWriter::Format::GK2);
    ark.Add(block);
    ark.AddEmpty();
    // The same block goes in a second time with compression asked for, so one archive has a plain,
    // an empty and a packed entry.
    fixtures::ArkWriter::Block packed;
    packed.Bytes = block;
    packed.Compress = true;
    ark.Add(packed);
    // Every row kind, a clock row, a level group and an empty block.
    using Row = fixtures::ScdArkWriter::Row;
    fixtures::ScdArkWriter kinds;
    kinds.AddBlock({Row::Of(0, 10, {{3, 4}, {4, 1}, {8, 1}}), Row::Of(0, 1, {{4, 12}, {5, 7}}),
                    Row::Of(246, 255, {{4, 12}}), Row::Of(0, 2, {{3, 5}, {4, 6}, {6, 12}}, 3),
                    Row::Of(0, 254, {}), Row::Of(0, 3, {{4, 13}}), Row::Of(0, 5, {{3, 30}, {4, 31}}),
                    Row::Of(0, 245, {}), Row::Of(0, 248, {}), Row::Of(0, 249, {}), Row::Of(0, 251, {}),
                    Row::Of(0, 253, {}), Row::Of(0, 9, {})});
    // Two ways of having no rows: a block added as empty, and a block given an empty row list.
    kinds.AddEmptyBlock();
    kinds.AddBlock({});
    // The second file is written only if the first succeeded, and either failure gives exit status
    // 1.
    return engine::files::WriteAllBytesAtomic(dir + "scd.ark", ark.Bytes()) &&
                   engine::files::WriteAllBytesAtomic(dir + "kinds.ark", kinds.Bytes())
               ? 0
               : 1;
}
