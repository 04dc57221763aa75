#pragma once

#include "core/ArtLoader.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace Hollowmark {

// The 320 x 200 full-screen pictures: one ".BYT" file each for GK0 and GK1, blocks of "BYT.ARK" for GK2, each
// drawn with a palette of its own or taken from the user's replacement image. Nothing is cached.
class BytLoader : public ArtLoader {
public:
    static constexpr int BLNKMAP_BYT = 0;
    static constexpr int CHARGEN_BYT = 1;
    static constexpr int CONV_BYT = 2;
    static constexpr int MAIN_BYT = 3;
    static constexpr int OPSCR_BYT = 4;
    static constexpr int PRES1_BYT = 5;
    static constexpr int PRES2_BYT = 6;
    static constexpr int WIN1_BYT = 7;
    static constexpr int WIN2_BYT = 8;
    static constexpr int PRESD_BYT = 9;
    static constexpr int GK2MAIN_BYT = 5;

    static constexpr int kWidth = 320;
    static constexpr int kHeight = 200;

    std::array<std::string, 10> FilePaths{"DATA--BLNKMAP.BYT", "DATA--CHARGEN.BYT", "DATA--CONV.BYT",  "DATA--MAIN.BYT",
                                          "DATA--OPSCR.BYT",   "DATA--PRES1.BYT",   "DATA--PRES2.BYT", "DATA--WIN1.BYT",
                                          "DATA--WIN2.BYT",    "DATA--PRESD.BYT"};
    // Picture 8 names palette 22, which the 22-palette store lacks: the store draws it with palette 0.
    std::array<int, 10> PaletteIndices{3, 9, 0, 0, 6, 15, 15, 0, 22, 0};
    std::array<int, 11> PaletteIndicesGK2{3, 0, 0, 0, 0, 0, 15, 15, 0, 0, 0};

    BytLoader() = default;

    TexturePtr LoadImageAt(int index) override;
    // GK2: none when the archive or its block is missing. GK0/GK1: a 1 x 1 placeholder when there is no picture.
    TexturePtr LoadImageAt(int index, bool Alpha) override;
    // Picture index of the GK2 archive at path (below the game data folder), or none.
    TexturePtr extractGK2Bitmap(const std::string& path, int index, bool Alpha);

    // The drawing of the two above from bytes already read, without the replacement images: picture index from
    // its ".BYT" file, and picture index from the archive named path.
    TexturePtr DrawPicture(int index, std::span<const uint8_t> file, bool Alpha) const;
    TexturePtr DrawGK2Picture(std::span<const uint8_t> archive, const std::string& path, int index, bool Alpha) const;
};

} // namespace Hollowmark
