#pragma once

#include "core/ArtLoader.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Hollowmark {

// The first-person weapon frames: run-length coded pictures of a ".GR" set, each drawn at its own place on a
// fixed canvas (positions from the ".DAT" file) with a skin-tone colour map of the ".CM" file. GK1 and GK2 only.
class WeaponsLoader : public ArtLoader {
public:
    static constexpr int repeat_record_start = 0;
    static constexpr int repeat_record = 1;
    static constexpr int run_record = 2;

    static constexpr int kCanvasWidthGK1 = 172, kCanvasHeightGK1 = 112;
    static constexpr int kCanvasWidthGK2 = 208, kCanvasHeightGK2 = 128;
    // GK1: eight groups of 28 frames have positions; frames up to kPositionSlots take 0, 0; later ones none.
    static constexpr int kPlacedFramesGK1 = 224;
    static constexpr int kPositionSlots = 390;
    static constexpr int kFramesGK2 = 230;

    // Where X and Y of each GK2 frame lie in "WEAP.DAT"; -1: no such frame.
    static constexpr std::array<int16_t, kFramesGK2> XIndex{
        35,  36,  37,  -1,  39,  40,  41,  42,  -1,  44,  45,  46,  -1,  48,  49,  50,  51,  -1,  -1,  -1,  -1,
        -1,  57,  58,  59,  -1,  -1,  62,  63,  64,  -1,  132, 133, 134, -1,  136, 137, 138, 139, -1,  141, 142,
        143, -1,  145, 146, 147, 148, -1,  -1,  -1,  -1,  -1,  154, 155, 156, -1,  -1,  159, 160, 161, -1,  229,
        230, 231, -1,  233, 234, 235, 236, -1,  238, 239, 240, -1,  242, 243, 244, 245, -1,  -1,  -1,  -1,  -1,
        251, 252, 253, -1,  -1,  256, 257, 258, -1,  -1,  -1,  -1,  -1,  330, 331, 332, -1,  -1,  335, -1,  337,
        -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  423, 424,
        425, -1,  427, 428, 429, 430, -1,  432, 433, 434, -1,  436, 437, 438, 439, -1,  -1,  -1,  -1,  -1,  446,
        447, 448, -1,  -1,  -1,  450, 451, 452, 520, 521, 522, -1,  524, 525, 526, 527, -1,  529, 530, 531, -1,
        533, 534, 535, 536, -1,  -1,  -1,  -1,  -1,  542, 543, 544, -1,  -1,  547, 548, 549, -1,  617, 618, 619,
        -1,  621, 622, 623, 624, -1,  626, 627, 628, -1,  630, 631, 632, 633, -1,  -1,  -1,  -1,  -1,  639, 640,
        641, -1,  -1,  644, 645, 646, -1,  -1,  -1,  -1,  -1,  718, 719, 720, -1,  723, -1,  725, -1,  -1,
    };
    static constexpr std::array<int16_t, kFramesGK2> YIndex{
        66,  67,  68,  -1,  70,  71,  72,  73,  -1,  75,  76,  77,  -1,  79,  80,  81,  82,  -1,  -1,  -1,  -1,
        -1,  88,  89,  90,  -1,  -1,  93,  94,  95,  -1,  163, 164, 165, -1,  167, 168, 169, 170, -1,  172, 173,
        174, -1,  176, 177, 178, 179, -1,  -1,  -1,  -1,  -1,  185, 186, 187, -1,  -1,  190, 191, 192, -1,  260,
        261, 262, -1,  264, 265, 266, 267, -1,  269, 270, 271, -1,  273, 274, 275, 276, -1,  -1,  -1,  -1,  -1,
        282, 283, 284, -1,  -1,  287, 288, 289, -1,  -1,  -1,  -1,  -1,  361, 362, 363, -1,  -1,  366, -1,  368,
        -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  454, 455,
        456, -1,  458, 459, 460, 461, -1,  463, 464, 465, -1,  467, 468, 469, 470, -1,  -1,  -1,  -1,  -1,  476,
        477, 478, -1,  -1,  -1,  482, 482, 483, 551, 552, 553, -1,  555, 556, 557, 558, -1,  560, 561, 562, -1,
        564, 565, 566, 567, -1,  -1,  -1,  -1,  -1,  573, 574, 575, -1,  -1,  578, 579, 580, -1,  648, 649, 650,
        -1,  652, 653, 654, 655, -1,  657, 658, 659, -1,  661, 662, 663, 664, -1,  -1,  -1,  -1,  -1,  670, 671,
        672, -1,  -1,  675, 676, 677, -1,  -1,  -1,  -1,  -1,  749, 750, 751, -1,  754, -1,  756, -1,  -1,
    };

    std::vector<TexturePtr> ImageCache = std::vector<TexturePtr>(1);

    explicit WeaponsLoader(int AuxPal);
    // The frames from the ".DAT" and ".GR" files' bytes, already read; the ".CM" file is read as usual.
    WeaponsLoader(int AuxPal, std::span<const uint8_t> dat, std::vector<uint8_t> gr);

    TexturePtr LoadImageAt(int index) override;

    void ReadAnimData(int auxPalIndex);
    // Unit values 0..15 themselves (indices of the 16-colour map); ends once the pixels or the units run out.
    static std::vector<uint8_t> DecodeRLEBitmap(std::span<const uint8_t> imageData, int64_t datalen, int imageWidth,
                                                int imageHeight, int BitSize);

private:
    // "DATA/WEAP" (GK2) or "DATA/WEAPONS".
    static std::string Stem();
    // Every frame of the ".GR" file in ImageFileData, placed by the ".DAT" file's bytes.
    void DrawFrames(int auxPalIndex, std::span<const uint8_t> dat);
};

} // namespace Hollowmark
