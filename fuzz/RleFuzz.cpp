// The run-length and bitmap decoders over arbitrary data. Input: byte 0 bits (4 or 5) and decoder, bytes 1-2 the
// unit budget, byte 3 the pixel count / 8, byte 4 the start address; the rest is the coded data.
#include "core/ArtLoader.h"
#include "core/GRLoader.h"
#include "engine/core/Log.h"

#include <cstdlib>
#include <numeric>
#include <vector>

using Hollowmark::ArtLoader;
using Hollowmark::GRLoader;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogHandler([](engine::LogType, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) {
        return 0;
    }
    const int bits = (data[0] & 1) != 0 ? 5 : 4;
    const int64_t datalen = data[1] | (data[2] << 8);
    const int64_t maxpix = static_cast<int64_t>(data[3]) * 8;
    const int64_t start = data[4];
    const std::vector<uint8_t> coded(data + 5, data + size);
    std::vector<int> aux(32);
    std::iota(aux.begin(), aux.end(), 200);

    std::vector<uint8_t> pixels(static_cast<size_t>(maxpix) + 3, 7);
    ArtLoader::kd_image_decode_rle(coded, pixels, bits, datalen, maxpix, start, aux);
    for (size_t i = static_cast<size_t>(maxpix); i < pixels.size(); ++i) {
        if (pixels[i] != 7) {
            std::abort(); // wrote past maxpix
        }
    }

    std::vector<uint8_t> nibbles(coded.size() * 2);
    GRLoader::copyNibbles(coded, nibbles, static_cast<int64_t>(coded.size()), 0);
    const auto decoded = GRLoader::DecodeRLEBitmap(nibbles, datalen, data[3], 1 + data[0] / 8, 4, aux);
    if (decoded.size() != static_cast<size_t>(data[3]) * static_cast<size_t>(1 + data[0] / 8)) {
        std::abort();
    }

    std::vector<uint8_t> bitmap;
    ArtLoader::UncompressBitmap(coded, start, bitmap, maxpix * 4);
    if (bitmap.size() != static_cast<size_t>(maxpix * 4)) {
        std::abort();
    }
    return 0;
}
