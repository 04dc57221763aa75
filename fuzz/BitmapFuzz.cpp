// Full-screen pictures over arbitrary files. Input: byte 0 picks the game (bit 0: GK2), alpha (bit 1) and the
// picture (bits 2 to 5); the rest is the ".BYT" file or "BYT.ARK".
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
    auto& world = image_fuzz::Get();
    const bool gk2 = (data[0] & 1) != 0;
    const bool alpha = (data[0] & 2) != 0;
    const int picture = (data[0] >> 2) & 15;
    GKClass::_RES = gk2 ? GKClass::GAME_GK2 : GKClass::GAME_GK1;
    BytLoader loader;
    const std::string path =
        gk2 ? std::string("DATA/BYT.ARK") : "DATA/" + loader.FilePaths[static_cast<size_t>(picture % 10)].substr(6);
    world.folder.Write(path, std::span(data + 1, size - 1));
    const auto texture = loader.LoadImageAt(gk2 ? picture : picture % 10, alpha);
    if (!gk2 && !texture) {
        std::abort(); // only GK2 may give none
    }
    if (texture && (texture->width() < 1 || texture->height() < 1)) {
        std::abort();
    }
    return 0;
}
