// Writes seed inputs for the image fuzzers from the fixture writers: hm_fuzz_image_seeds imageset|texture|rle DIR
#include "engine/core/Files.h"
#include "fixtures/ImageSetWriter.h"
#include "fixtures/RleWriter.h"
#include "fixtures/TextureWriter.h"
#include "fixtures/TgaWriter.h"

#include <cstdio>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

namespace {

// Puts the selector bytes a fuzzer reads first in front of the file body, which follows unchanged.
Bytes With(std::initializer_list<uint8_t> head, const Bytes& body) {
    Bytes seed(head);
    seed.insert(seed.end(), body.begin(), body.end());
    return seed;
}

// Makes test units with both long and short runs: the first third is all 2, the rest climbs one
// value every three units and wraps at the given number of values. Picture(12, 16) gives 2 2 2 2,
// 1 1, 2 2 2, 3 3 3. The number of values must not be zero, and above 256 the cast to a byte would
// cut them.
Bytes Picture(size_t count, int values) {
    Bytes units(count);
    for (size_t i = 0; i < count; ++i) {
        units[i] = static_cast<uint8_t>(i < count / 3 ? 2 : (i / 3) % static_cast<size_t>(values));
    }
    return units;
}

// The head bytes follow the bit layout the image set fuzzer decodes. 0x14 has bit 2 set for
// transfer colours and 1 in its high four bits, which becomes the loader's second argument; bits 0
// and 1 stay clear, so it is still the objects file under GK1. Head 1 sets bit 0 alone and picks
// the panels.
std::vector<std::pair<std::string, Bytes>> ImageSetSeeds() {
    fixtures::ImageSetWriter set;
    set.AddPlain8(4, 3, Picture(12, 256));
    set.AddPlain4(6, 2, 1, Picture(12, 16));
    set.AddRle4(8, 8, 2, Picture(64, 16));
    set.AddRaw({9, 1, 1});
    fixtures::ImageSetWriter panels;
    // Raw bytes without a width or height passed along, unlike the plain and run-length images
    // above.
    panels.AddRaw(Picture(83 * 114, 256));
    return {{"objects", With({0}, set.Bytes())},
            {"objects-xfer", With({0x14}, set.Bytes())},
            {"panels", With({1}, panels.Bytes())}};
}

// Every seed has a two-byte head whose first byte goes with the kind of file; both TGA seeds share
// the value 4 and the same four pixels, and only the 32-bit one has room for their alpha.
std::vector<std::pair<std::string, Bytes>> TextureSeeds() {
    const auto tr = fixtures::TrFile(std::vector<Bytes>{Picture(64 * 64, 256), Picture(64 * 64, 7)});
    const auto floors = fixtures::TrFile(std::vector<Bytes>{Picture(32 * 32, 256)});
    const std::vector<engine::Color32> pixels{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    const std::vector<Bytes> art{fixtures::VoltanBitmap(5, 4, Picture(20, 256), true),
                                 fixtures::VoltanBitmap(3, 2, Picture(6, 256), false)};
    return {{"wall", With({0, 1}, tr)},
            {"floor", With({1, 0}, floors)},
            {"voltan-texture", With({2, 0}, fixtures::VoltanTextureChunk(8, 8, Picture(64, 256), true))},
            {"voltan-art", With({3, 0}, fixtures::VoltanArtChunk(art))},
            {"tga24", With({4, 0}, fixtures::Tga(2, 2, 24, pixels))},
            {"tga32", With({4, 0}, fixtures::Tga(2, 2, 32, pixels))}};
}

std::vector<std::pair<std::string, Bytes>> RleSeeds() {
    std::vector<std::pair<std::string, Bytes>> seeds;
    for (const int bits : {4, 5}) {
        const auto units = fixtures::EncodeRle(Picture(200, 1 << bits), bits);
        const auto packed = fixtures::PackUnits(units, bits);
        // Counts coded units, neither the 200 units before coding nor the bytes after packing, so
        // it is taken from the coded list. It goes into the head low byte first.
        const auto n = static_cast<uint16_t>(units.size());
        seeds.push_back(
            {"rle" + std::to_string(bits), With({static_cast<uint8_t>(bits == 5 ? 0x31 : 0x30), static_cast<uint8_t>(n),
                                                 static_cast<uint8_t>(n >> 8), 25, 0},
                                                packed)});
    }
    seeds.push_back({"bitmap", With({0, 0, 0, 5, 0}, fixtures::EncodeVoltanBitmap(Picture(160, 256)))});
    return seeds;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: hm_fuzz_image_seeds imageset|texture|rle DIR\n");
        return 2;
    }
    const std::string kind = argv[1];
    const std::string dir = std::string(argv[2]) + "/";
    const auto seeds = kind == "imageset" ? ImageSetSeeds() : kind == "texture" ? TextureSeeds() : RleSeeds();
    if (!engine::files::MakeDirectories(dir)) {
        return 1;
    }
    // Stops at the first failed write with exit code 1, leaving the seeds already written in
    // place; exit code 2 is kept for wrong usage.
    for (const auto& [name, bytes] : seeds) {
        if (!engine::files::WriteAllBytesAtomic(dir + name, bytes)) {
            return 1;
        }
    }
    return 0;
}
