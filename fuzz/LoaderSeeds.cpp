// Writes seed inputs for hm_fuzz_loader from the fixture writers: hm_fuzz_loader_seeds DIR
#include "core/DataLoader.h"
#include "engine/core/Files.h"
#include "fixtures/ArkWriter.h"
#include "fixtures/Lzss.h"

#include <cstdio>
#include <string>
#include <vector>

using fixtures::ArkWriter;
using Bytes = std::vector<uint8_t>;

namespace {

// The block byte serves twice in the fuzzer: as a signed block number for the archive read and as
// an unsigned start offset for the GK2 decoder. The length, low byte first, matters to GK1 blocks.
Bytes Seed(bool gk2, uint8_t block, uint16_t length, const Bytes& image) {
    Bytes seed{static_cast<uint8_t>(gk2 ? 1 : 0), block, static_cast<uint8_t>(length),
               static_cast<uint8_t>(length >> 8)};
    seed.insert(seed.end(), image.begin(), image.end());
    return seed;
}

// Mostly zeros with regular repeats, which gives the compressor matches to find. Every fourth byte
// is i / 96 % 5, and other multiples of 23 hold their own index: byte 23 is 23, byte 96 is 1, byte
// 92 is 0 because the first rule wins. Samples of 23 bytes or fewer are all zero.
Bytes Sample(size_t count) {
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = (i % 4 == 0) ? static_cast<uint8_t>(i / 96 % 5) : (i % 23 == 0 ? static_cast<uint8_t>(i) : 0);
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hm_fuzz_loader_seeds DIR\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    if (!engine::files::MakeDirectories(dir)) {
        return 1;
    }

    // The order of the Add calls sets the block numbers that the seeds below ask for, the empty
    // block included.
    ArkWriter gk1(ArkWriter::Format::GK1);
    gk1.Add(Sample(64));
    gk1.AddEmpty();
    gk1.Add(Sample(16));

    ArkWriter gk2(ArkWriter::Format::GK2);
    gk2.Add(Sample(40));
    gk2.Add({.Bytes = Sample(900), .Compress = true});
    // Empty, yet with a flag word and a length word that are not zero.
    gk2.Add({.Empty = true, .FlagWord = 2, .LengthWord = 50});
    gk2.Add({.Bytes = Sample(20), .ExtraFlags = Hollowmark::DataLoader::GK2_HASEXTRASPACE, .ReservedSpace = 48});

    // The four archive seeds for GK2 share one image and differ only in the block byte. The GK1
    // lengths 64 and 16 match the blocks added above. "lzss-at-0" holds a bare compressed block in
    // place of an archive, and its block byte 0 makes the decoder start at the first byte.
    const std::vector<std::pair<std::string, Bytes>> seeds = {
        {"gk1-block0", Seed(false, 0, 64, gk1.Bytes())},
        {"gk1-empty", Seed(false, 1, 64, gk1.Bytes())},
        {"gk1-last", Seed(false, 2, 16, gk1.Bytes())},
        {"gk2-raw", Seed(true, 0, 0, gk2.Bytes())},
        {"gk2-packed", Seed(true, 1, 0, gk2.Bytes())},
        {"gk2-empty", Seed(true, 2, 0, gk2.Bytes())},
        {"gk2-reserved", Seed(true, 3, 0, gk2.Bytes())},
        {"lzss-at-0", Seed(true, 0, 0, fixtures::LzssBlock(Sample(2000)))},
        {"worked-example", Seed(false, 0, 0, {0x06, 0, 0, 0, 0x03, 0x41, 0x42, 0xEE, 0xF1})},
    };
    for (const auto& [name, bytes] : seeds) {
        if (!engine::files::WriteAllBytesAtomic(dir + name, bytes)) {
            return 1;
        }
    }
    return 0;
}
