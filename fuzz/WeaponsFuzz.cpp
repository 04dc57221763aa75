// Weapon frames over arbitrary files. Input: byte 0 picks the game (bit 0: GK2) and the colour map (bit 1);
// bytes 1 and 2 the length of the ".DAT" file, which follows; the rest is the ".GR" file.
// The .CM colour maps are files of the game folder.
#include "ImageFuzzSupport.h"
#include "core/WeaponsLoader.h"
#include "engine/render/Texture2D.h"

#include <cstdlib>

using Hollowmark::GKClass;
using Hollowmark::WeaponsLoader;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    auto& world = image_fuzz::Get();
    std::array<fixtures::AuxGroup, 2> maps{};
    for (size_t u = 0; u < 16; ++u) {
        maps[0][u] = static_cast<uint8_t>(16 + u);
        maps[1][u] = static_cast<uint8_t>(200 + u);
    }
    world.folder.Write("DATA/WEAPONS.CM", fixtures::AuxPalFile(maps));
    world.folder.Write("DATA/WEAP.CM", fixtures::AuxPalFile(maps));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) {
        return 0;
    }
    image_fuzz::Get();
    const bool gk2 = (data[0] & 1) != 0;
    GKClass::_RES = gk2 ? GKClass::GAME_GK2 : GKClass::GAME_GK1;
    const std::span<const uint8_t> rest(data + 3, size - 3);
    const size_t dat = std::min<size_t>(data[1] | (data[2] << 8), rest.size());
    // The two files go to the reader as bytes; the path-taking constructor only reads them first.
    const auto gr = rest.subspan(dat);
    WeaponsLoader weapons((data[0] >> 1) & 1, rest.first(dat), std::vector<uint8_t>(gr.begin(), gr.end()));
    // Every drawn frame, and the placeholder of a missing one once (each call makes a new 1 x 1 texture).
    bool missingChecked = false;
    for (int i = -1; i <= static_cast<int>(weapons.ImageCache.size()); ++i) {
        const bool drawn = i >= 0 && static_cast<size_t>(i) < weapons.ImageCache.size() &&
                           weapons.ImageCache[static_cast<size_t>(i)] != nullptr;
        if (!drawn && missingChecked) {
            continue;
        }
        missingChecked = missingChecked || !drawn;
        const auto frame = weapons.LoadImageAt(i);
        if (!frame || frame->width() < 1) {
            std::abort();
        }
    }
    return 0;
}
