#pragma once

#include "core/GKClass.h"

#include "engine/render/Color32.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

namespace Hollowmark {

// The colours of 256 palette indices (16 for an auxiliary palette); a new palette is all black.
class Palette : public GKClass {
public:
    static constexpr int kGameEntries = 256;
    static constexpr int kAuxEntries = 16;

    explicit Palette(int entries = kGameEntries);

    // Parallel channel arrays, entry i being the colour of index i.
    std::vector<uint8_t> red;
    std::vector<uint8_t> blue;
    std::vector<uint8_t> green;

    int NoOfEntries() const { return static_cast<int>(red.size()); }

    // Alpha 255 only when Alpha is set and pixel is not 0. An index the palette lacks is black.
    engine::Color32 ColorAtPixel(int pixel, bool Alpha) const {
        const uint8_t alpha = Alpha && pixel != 0 ? 255 : 0;
        if (pixel < 0 || pixel >= NoOfEntries()) {
            return {0, 0, 0, alpha};
        }
        const auto i = static_cast<size_t>(pixel);
        return {red[i], green[i], blue[i], alpha};
    }

    // A 256 x 1 point-filtered ramp of the entries, opaque except pixel 0; null (and logged) for a null palette.
    static std::shared_ptr<engine::Texture2D> toImage(const Palette* pal);

    // Rotates entries Start .. Start + length - 1 one place towards the front.
    static void cyclePalette(Palette* pal, int Start, int length);
    // Rotates the length + 1 entries Start .. Start + length one place towards the back.
    static void cyclePaletteReverse(Palette* pal, int Start, int length);

    // One range that palette cycling turns a step each frame: cyclePalette (or cyclePaletteReverse) of it.
    struct CycleRange {
        int Start;
        int length;
        bool reverse;
    };
    // A game's cycled ranges: none for the sibling games, whose palettes stand still.
    static std::vector<CycleRange> CycleRanges(const std::string& game);
    // Whether each index is moved by the game's palette cycling.
    static std::array<bool, kGameEntries> CycledEntries(const std::string& game);
    // One step of the game's cycling.
    static void cycleGame(Palette* pal, const std::string& game);

    // Entry i is (i, i, i).
    static Palette MakeGreyScale();
};

} // namespace Hollowmark
