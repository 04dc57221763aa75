// Cutscene animations over arbitrary files. Input: byte 0 picks the name (bit 0: one drawn with alpha, bit 1: the
// one decoded only to frame 10); the rest is the file.
#include "ImageFuzzSupport.h"
#include "core/CutsLoader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <cstdlib>

using Hollowmark::CutsLoader;
using Hollowmark::GKClass;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    image_fuzz::Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    image_fuzz::Get();
    GKClass::_RES = GKClass::GAME_GK1;
    const char* name = (data[0] & 2) != 0 ? "cs000.n23" : (data[0] & 1) != 0 ? "cs402.n01" : "cs011.n01";
    CutsLoader cuts(name, std::span(data + 1, size - 1));
    if (cuts.ImageCache.empty()) {
        std::abort();
    }
    // Every decoded frame's sprite, and the null sprite once: a damaged header can leave thousands of frames
    // undecoded, and each would only make the same 1 x 1 sprite again.
    bool nullChecked = false;
    for (size_t i = 0; i < cuts.ImageCache.size(); ++i) {
        const auto& frame = cuts.ImageCache[i];
        if (frame && (frame->width() != cuts.Header().width || frame->height() != cuts.Header().height)) {
            std::abort();
        }
        if ((frame || !nullChecked) && !cuts.RequestSprite(static_cast<int>(i))) {
            std::abort();
        }
        nullChecked = nullChecked || !frame;
    }
    if (!cuts.RequestSprite(-1)) {
        std::abort();
    }
    return 0;
}
