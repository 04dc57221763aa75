// Archive blocks and GK2 block decoding over arbitrary images.
// Input: byte 0 picks the game (odd: GK2), byte 1 the block number and decode offset, bytes 2-3 the GK1 block
// length, the rest is the archive image.
#include "core/DataLoader.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

using Hollowmark::DataLoader;
using Hollowmark::GKClass;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogHandler([](engine::LogType, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) {
        return 0;
    }
    GKClass::_RES = (data[0] & 1) != 0 ? GKClass::GAME_GK2 : GKClass::GAME_GK1;
    const int blockNo = static_cast<int8_t>(data[1]);
    const int64_t length = data[2] | (data[3] << 8);
    const std::vector<uint8_t> image(data + 4, data + size);

    DataLoader::GKBlock gkb;
    if (DataLoader::LoadGKBlock(image, blockNo, length, gkb)) {
        const bool packed = GKClass::_RES == GKClass::GAME_GK2 && (gkb.CompressionFlag & DataLoader::GK2_ISCOMPRESS);
        if (packed ? gkb.DataLen > static_cast<int64_t>(gkb.Data.size())
                   : gkb.DataLen != static_cast<int64_t>(gkb.Data.size())) {
            std::abort();
        }
    } else if (!gkb.Data.empty() || gkb.DataLen != 0) {
        std::abort();
    }

    int64_t produced = -1;
    const auto out = DataLoader::unpackGK2(image, data[1], produced);
    if (produced < 0 || produced > static_cast<int64_t>(out.size())) {
        std::abort();
    }
    return 0;
}
