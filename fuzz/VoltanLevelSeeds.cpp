// Writes seed inputs for hm_fuzz_voltan_level from the fixture writers: hm_fuzz_voltan_level_seeds DIR
#include "engine/core/Files.h"
#include "fixtures/VoltanLevelWriter.h"

#include <cstdio>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hm_fuzz_voltan_level_seeds DIR\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    if (!engine::files::MakeDirectories(dir)) {
        return 1;
    }
    fixtures::VoltanLevel level;
    level.levelNo = 1;
    level.heightShift = 1;
    level.textureMap = {1, 2, 3, 4};
    // Fills one row of tiles, leaving columns 0 and 63 at their defaults. The remainders have
    // different periods, so the properties combine in many ways: x = 23 gives type 3, floor 7,
    // steep 2 and wall texture 3. The wall texture stays within the four entries of `textureMap`.
    for (int x = 1; x < 63; ++x) {
        level.At(x, 20) = {.type = x % 10, .floor = x % 8, .ceiling = 20, .steep = x % 3, .wallTexture = x % 4};
    }
    // The links count these records from 1. Tile (20, 20) starts at record 1, whose fourth field
    // leads to record 2, where 0 ends the chain. Tile (21, 20) starts at record 3. Records 2 and 3
    // share the number 301 and name each other in the last field, while record 1 names itself.
    level.xref.push_back({20, 20, 300, 2, 1});
    level.xref.push_back({20, 20, 301, 0, 3});
    level.xref.push_back({21, 20, 301, 0, 2});
    level.At(20, 20).firstObject = 1;
    level.At(21, 20).firstObject = 3;
    level.masters = {{.objClass = 9, .subClass = 0, .classRecord = 0, .xref = 1},
                     {.objClass = 12, .subClass = 1, .classRecord = 0, .xref = 2, .subClassIndex = 1}};
    level.extraChunks[19] = Bytes(60, 7);
    level.extraChunks[22] = Bytes(56, 9);
    level.extraChunks[43] = Bytes(16, 1);
    const std::vector<std::pair<std::string, Bytes>> seeds = {
        {"level1", [&] {
             // The leading byte makes the fuzz target pick level 1, matching `levelNo` above.
             Bytes seed{1};
             const Bytes ark = fixtures::VoltanArchive({level});
             seed.insert(seed.end(), ark.begin(), ark.end());
             return seed;
         }()},
    };
    for (const auto& [name, bytes] : seeds) {
        if (!engine::files::WriteAllBytesAtomic(dir + name, bytes)) {
            return 1;
        }
    }
    return 0;
}
