// Full-screen pictures over arbitrary files. Input: byte 0 picks the game (bit 0: GK2), alpha (bit 1) and the
// picture (bits 2 to 5); the rest is the ".BYT" file or "BYT.ARK", handed to the reader as bytes.
#include "ImageFuzzSupport.h"
#include "core/BytLoader.h"
#include "engine/render/Texture2D.h"

#include <cstdlib>

using Hollowmark::BytLoader;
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
    const bool gk2 = (data[0] & 1) != 0;
    const bool alpha = (data[0] & 2) != 0;
    const int picture = (data[0] >> 2) & 15;
    GKClass::_RES = gk2 ? GKClass::GAME_GK2 : GKClass::GAME_GK1;
    // The file's bytes go to the reader as read: its path-taking calls only read the file and look for the
    // replacement image first.
    const BytLoader loader;
    const std::span<const uint8_t> file(data + 1, size - 1);
    const auto texture = gk2 ? loader.DrawGK2Picture(file, "DATA/BYT.ARK", picture, alpha)
                             : loader.DrawPicture(picture % 10, file, alpha);
    if (!gk2 && !texture) {
        std::abort(); // only GK2 may give none
    }
    if (texture && (texture->width() < 1 || texture->height() < 1)) {
        std::abort();
    }
    return 0;
}
