#pragma once

#include "core/CritterAnimInfo.h"
#include "core/Loader.h"
#include "core/Palette.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

namespace Hollowmark {

// The sprite animations of one creature file number: the frames of its page files drawn on one canvas per page
// and cropped at the bottom, and the tables that group them into animations.
class CritterInfo : public Loader {
public:
    static constexpr int idle_combat = 0;
    static constexpr int attack_bash = 1;
    static constexpr int attack_slash = 2;
    static constexpr int attack_thrust = 3;
    static constexpr int attack_unk4 = 4;
    static constexpr int attack_secondary = 5;
    static constexpr int attack_unk6 = 6;
    static constexpr int walking_towards = 7;
    static constexpr int death = 12;
    static constexpr int begin_combat = 13;
    static constexpr int idle_rear = 32;
    static constexpr int idle_rear_right = 33;
    static constexpr int idle_right = 34;
    static constexpr int idle_front_right = 35;
    static constexpr int idle_front = 36;
    static constexpr int idle_front_left = 37;
    static constexpr int idle_left = 38;
    static constexpr int idle_rear_left = 39;
    static constexpr int walking_rear = 128;
    static constexpr int walking_rear_right = 129;
    static constexpr int walking_right = 130;
    static constexpr int walking_front_right = 131;
    static constexpr int walking_front = 132;
    static constexpr int walking_front_left = 133;
    static constexpr int walking_left = 134;
    static constexpr int walking_rear_left = 135;

    static constexpr int kAuxPalSize = 32;
    static constexpr int kGK2Canvas02Height = 100;

    std::vector<uint8_t> FilePage0;
    std::vector<uint8_t> FilePage1;
    Palette pal;
    CritterAnimInfo AnimInfo;

    // GK0/GK1: both page files of file number critter_id.
    CritterInfo(int critter_id, const Palette& paletteToUse, int AuxPalNo);
    // GK2: the pages "PG.MP" lists for critter_id, the animations of "CR.AN".
    CritterInfo(int critter_id, const Palette& paletteToUse, int palno, std::span<const uint8_t> assocData,
                std::span<const uint8_t> PGMP, std::span<const uint8_t> cran);

    // Page YY of file XX, its sprites numbered from spriteIndex; the number of frames of the page.
    int ReadPageFile(std::span<const uint8_t> PageFile, int XX, int YY, int spriteIndex, int AuxPalNo, bool LoadMod,
                     const std::string& ModPath);
    // The GK2 page file at the full path fileCrit; the next free sprite number.
    int ReadGK2PageFileData(std::span<const uint8_t> assocFile, int AuxPalNo, const std::string& fileCrit,
                            std::span<const uint8_t> critanim, int spriteIndex, const Palette& paletteToUse);

    // Octal digits, at least two.
    static std::string DecimalToOct(int data);
    static int TranslateAnimToIndex(int animNo);
    static int TranslateIndexToAnim(int animIndex);
    static std::string PrintAnimName(int animNo);
    static bool isAnimUnAngled(int animationNo);
    static int GetGK2Anim(int animation, int angle);
    // Drops the fully transparent rows at the bottom; a wholly transparent texture stays as it is.
    static void CropImageData(std::shared_ptr<engine::Texture2D>& imgData, const Palette& PalUsed);

private:
    struct Frame {
        int64_t offset;
        int width;
        int height;
        int hotspotX;
        int hotspotY;
        int bits;
        int64_t units;
    };
    // Draws the frames of one page on their shared canvas into sprites from spriteIndex on.
    void DrawFrames(std::span<const uint8_t> file, std::span<const Frame> frames, std::span<const int> auxpal,
                    int spriteIndex, int canvasHeight, const std::string& label, bool LoadMod,
                    const std::string& ModPath, int AuxPalNo, const Palette& palette);
    void StoreSprite(int number, std::shared_ptr<engine::Texture2D> texture, const std::string& label);
    static bool ReadFrame(std::span<const uint8_t> file, int64_t offset, Frame& frame, const std::string& label);
};

} // namespace Hollowmark
