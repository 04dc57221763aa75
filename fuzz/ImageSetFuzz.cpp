// Image sets over arbitrary files. Input: byte 0 picks the set (bit 0: PANELS.GR, bit 1: GK2, bit 2: transfer
// colours, bit 3: auxiliary override), the rest is the ".GR" file.
#include "ImageFuzzSupport.h"
#include "core/GRLoader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <cstdlib>

using Hollowmark::GKClass;
using Hollowmark::GRLoader;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    image_fuzz::Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    image_fuzz::Get();
    const bool panels = (data[0] & 1) != 0;
    GKClass::_RES = (data[0] & 2) != 0 ? GKClass::GAME_GK2 : GKClass::GAME_GK1;
    const int file = panels ? GRLoader::PANELS_GR : GRLoader::OBJECTS_GR;

    GRLoader set(file, data[0] >> 4, std::vector<uint8_t>(data + 1, data + size));
    set.xfer = (data[0] & 4) != 0;
    set.useOverrideAuxPalIndex = (data[0] & 8) != 0;
    set.OverrideAuxPalIndex = data[0] >> 3;
    const int count = std::min(set.NoOfFileImages(), 64);
    for (int i = -1; i <= count; ++i) {
        const auto image = set.LoadImageAt(i, (i & 1) != 0);
        if (!image || image->width() < 1 || image->height() < 1) {
            std::abort();
        }
        if (!set.RequestSprite(i)) {
            std::abort();
        }
    }
    return 0;
}
