// Writes seed inputs for hm_fuzz_resource from the fixture writers: hm_fuzz_resource_seeds DIR
#include "engine/core/Files.h"
#include "fixtures/Bytes.h"
#include "fixtures/ResourceWriter.h"

#include <cstdio>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

namespace {

// The chunk number is stored low byte first: 1001 is 0x3E9, so the seed starts E9 03. `rawSize`
// counts steps of 64 bytes, so 8 gives the raw decode 512 bytes of room.
Bytes Seed(int chunkNo, uint8_t rawSize, const Bytes& image) {
    Bytes seed{static_cast<uint8_t>(chunkNo), static_cast<uint8_t>(chunkNo >> 8), rawSize};
    seed.insert(seed.end(), image.begin(), image.end());
    return seed;
}

// Mixes a short repeating pattern with a slow counter, giving a compressor matches that keep being
// interrupted. Indexes 0 to 10 give 0 1 2 3 4 0 1 2 3 1 0, where the 1 at index 9 is the counter.
// The counter wraps to 0 at index 2304.
Bytes Sample(size_t count) {
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<uint8_t>(i % 9 == 0 ? i / 9 : i % 5);
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hm_fuzz_resource_seeds DIR\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    if (!engine::files::MakeDirectories(dir)) {
        return 1;
    }
    // The 14 bytes are one 16-bit value and three 32-bit ones. The first 32-bit value is 14,
    // exactly where the appended body begins; the other two stay zero.
    Bytes withDirectory(14, 0);
    fixtures::Put16(withDirectory, 0, 2);
    fixtures::Put32(withDirectory, 2, 14);
    const Bytes body = Sample(600);
    withDirectory.insert(withDirectory.end(), body.begin(), body.end());
    const Bytes file = fixtures::WriteResourceFile(
        {{700, 0, 0, Sample(768)}, {701, 1, 2, Sample(2000)}, {1001, 3, 17, withDirectory}, {5, 0, 0, {1, 2, 3}}});

    // "absent" asks for chunk 9, which the file doesn't have. The two stream seeds hold bare codes
    // instead of a resource file and are meant for the raw decode; 40 steps of 64 make 2560 bytes,
    // just enough for the whole sample.
    const std::vector<std::pair<std::string, Bytes>> seeds = {
        {"plain", Seed(700, 4, file)},
        {"lzw", Seed(701, 8, file)},
        {"type3", Seed(1001, 8, file)},
        {"absent", Seed(9, 1, file)},
        {"abab-stream", Seed(0, 1, fixtures::PackCodes({0x41, 0x42, 0x100, 0x3FFE, 0x43, 0x100, 0x3FFF}))},
        {"lzw-stream", Seed(0, 40, fixtures::LzwEncode(Sample(2560)))},
    };
    for (const auto& [name, bytes] : seeds) {
        if (!engine::files::WriteAllBytesAtomic(dir + name, bytes)) {
            return 1;
        }
    }
    return 0;
}
