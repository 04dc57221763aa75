/*
 * Builds palettes, turns them into textures and animates them by rotating colours in place.
 * CycleRanges is the one source of what moves: cycleGame rotates those ranges and CycledEntries
 * reports the same indices, so both follow a change there. The channels are separate arrays, so a
 * change of order has to be made to all three alike.
 */
#include "core/Palette.h"

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace Hollowmark {

Palette::Palette(int entries) {
    // A negative count gives an empty palette; cast as it is, it would ask for a huge size.
    const auto n = static_cast<size_t>(std::max(entries, 0));
    red.assign(n, 0);
    blue.assign(n, 0);
    green.assign(n, 0);
}

std::shared_ptr<engine::Texture2D> Palette::toImage(const Palette* pal) {
    if (pal == nullptr) {
        engine::Log("Null Palette in cyclePalette");
        return nullptr;
    }
    auto image = engine::Texture2D::Create(kGameEntries, 1);
    // Point filtering keeps neighbouring entries from blending when the ramp is sampled.
    image->filterMode = engine::FilterMode::Point;
    image->wrapMode = engine::WrapMode::Clamp;
    std::vector<engine::Color32> pixels(kGameEntries);
    for (int i = 0; i < kGameEntries; ++i) {
        pixels[static_cast<size_t>(i)] = pal->ColorAtPixel(i, true);
    }
    image->SetPixels32(pixels);
    image->Apply();
    return image;
}

namespace {

// A range that does not fit the palette is refused whole rather than clipped, so no half-rotated ramp shows.
bool RangeFits(const Palette* pal, int first, int last, const char* what) {
    if (pal == nullptr) {
        engine::Logf("{}: null palette", what);
        return false;
    }
    if (first < 0 || last >= pal->NoOfEntries()) {
        engine::Logf("{}: entries {} to {} are outside a palette of {}", what, first, last, pal->NoOfEntries());
        return false;
    }
    return true;
}

} // namespace

void Palette::cyclePalette(Palette* pal, int Start, int length) {
    if (length < 2 || !RangeFits(pal, Start, Start + length - 1, "cyclePalette")) {
        return;
    }
    for (auto* channel : {&pal->red, &pal->blue, &pal->green}) {
        auto first = channel->begin() + Start;
        // With Start 48 and length 16, entry 49 moves to 48 and so on, and the old entry 48 lands
        // at 63.
        std::rotate(first, first + 1, first + length);
    }
}

void Palette::cyclePaletteReverse(Palette* pal, int Start, int length) {
    // Length 1 already turns two entries here, hence a lower limit than in cyclePalette.
    if (length < 1 || !RangeFits(pal, Start, Start + length, "cyclePaletteReverse")) {
        return;
    }
    for (auto* channel : {&pal->red, &pal->blue, &pal->green}) {
        auto first = channel->begin() + Start;
        // With Start 16 and length 7, entry 23 moves to 16, and entries 16 to 22 move up by one.
        std::rotate(first, first + length, first + length + 1);
    }
}

std::vector<Palette::CycleRange> Palette::CycleRanges(const std::string& game) {
    if (game == GAME_VOLTAN || game == GAME_HALCY) {
        return {};
    }
    // These ranges cover indices 224 to 239 and 3 to 9, the ones below 48 to 63 and 16 to 23.
    if (game == GAME_GK2) {
        return {{224, 16, false}, {3, 6, true}};
    }
    return {{48, 16, false}, {16, 7, true}};
}

std::array<bool, Palette::kGameEntries> Palette::CycledEntries(const std::string& game) {
    std::array<bool, kGameEntries> cycled{};
    for (const CycleRange& range : CycleRanges(game)) {
        // A reverse range turns length + 1 entries.
        const int last = range.Start + range.length - (range.reverse ? 0 : 1);
        // The clamp keeps i inside the array whatever CycleRanges returns.
        for (int i = std::max(range.Start, 0); i <= std::min(last, kGameEntries - 1); ++i) {
            cycled[static_cast<size_t>(i)] = true;
        }
    }
    return cycled;
}

void Palette::cycleGame(Palette* pal, const std::string& game) {
    for (const CycleRange& range : CycleRanges(game)) {
        if (range.reverse) {
            cyclePaletteReverse(pal, range.Start, range.length);
        } else {
            cyclePalette(pal, range.Start, range.length);
        }
    }
}

Palette Palette::MakeGreyScale() {
    Palette grey(kGameEntries);
    for (int i = 0; i < kGameEntries; ++i) {
        const auto v = static_cast<uint8_t>(i);
        grey.red[static_cast<size_t>(i)] = v;
        grey.green[static_cast<size_t>(i)] = v;
        grey.blue[static_cast<size_t>(i)] = v;
    }
    return grey;
}

} // namespace Hollowmark
