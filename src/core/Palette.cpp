#include "core/Palette.h"

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace Hollowmark {

Palette::Palette(int entries) {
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
        std::rotate(first, first + 1, first + length);
    }
}

void Palette::cyclePaletteReverse(Palette* pal, int Start, int length) {
    if (length < 1 || !RangeFits(pal, Start, Start + length, "cyclePaletteReverse")) {
        return;
    }
    for (auto* channel : {&pal->red, &pal->blue, &pal->green}) {
        auto first = channel->begin() + Start;
        std::rotate(first, first + length, first + length + 1);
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
