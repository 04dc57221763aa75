/*
 * Keeps a picture in memory together with its optional smaller levels and a one-byte-per-texel
 * index atlas derived from both. Pixel edits mark the atlas stale, and IndexAtlas rebuilds it when
 * next asked. Writing pixels or levels does not itself announce the change to devices: the caller
 * finishes with Apply, whereas Resize raises the version on its own. Rejected input is logged and
 * leaves the stored picture and levels as they were.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

Texture2D::Texture2D(int width, int height) : Texture(Kind::Texture2D, width, height, "Texture2D") {
    // Sized from the accessors, not the parameters, because the base class may have clamped them:
    // a request for 0 by 10 holds 1 by 10 pixels.
    pixels_.assign(static_cast<size_t>(this->width()) * static_cast<size_t>(this->height()), Color32{});
}

int Texture2D::Wrap(int v, int size, WrapMode mode) {
    if (v >= 0 && v < size) {
        return v;
    }
    if (mode == WrapMode::Clamp) {
        return std::clamp(v, 0, size - 1);
    }
    // The remainder takes the sign of v, so a negative one is shifted up. With size 4, -1 gives -1
    // and then 3, the last pixel.
    int m = v % size;
    return m < 0 ? m + size : m;
}

size_t Texture2D::Index(int x, int y) const {
    return static_cast<size_t>(Wrap(y, height(), wrapMode)) * static_cast<size_t>(width()) +
           static_cast<size_t>(Wrap(x, width(), wrapMode));
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
    // The count must match exactly, as the copy keeps the current size; call Resize first for a
    // picture of another size.
    if (pixels.size() != pixels_.size()) {
        LogErrorf("Texture2D.SetPixels32: {} pixels given for a {}x{} texture", pixels.size(), width(), height());
        return false;
    }
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
    atlasFresh_ = false;
    return true;
}

static bool BlockInside(int x, int y, int w, int h, int width, int height) {
    // Comparing x with width - w avoids the sum x + w, which could overflow for large arguments.
    // Blocks with a zero side pass, even at the far edge.
    return x >= 0 && y >= 0 && w >= 0 && h >= 0 && x <= width - w && y <= height - h;
}

bool Texture2D::SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> pixels) {
    if (!BlockInside(x, y, blockWidth, blockHeight, width(), height()) ||
        pixels.size() != static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight)) {
        LogErrorf("Texture2D.SetPixels32: block {}x{} at ({}, {}) with {} pixels does not fit a {}x{} texture",
                  blockWidth, blockHeight, x, y, pixels.size(), width(), height());
        return false;
    }
    for (int row = 0; row < blockHeight; ++row) {
        auto src = pixels.begin() + static_cast<ptrdiff_t>(row) * blockWidth;
        // The block is known to fit, so Index does not wrap within it and each row is one
        // contiguous run.
        std::copy(src, src + blockWidth, pixels_.begin() + static_cast<ptrdiff_t>(Index(x, y + row)));
    }
    atlasFresh_ = false;
    return true;
}

std::vector<Color32> Texture2D::GetPixels32(int x, int y, int blockWidth, int blockHeight) const {
    if (!BlockInside(x, y, blockWidth, blockHeight, width(), height())) {
        LogErrorf("Texture2D.GetPixels32: block {}x{} at ({}, {}) does not fit a {}x{} texture", blockWidth,
                  blockHeight, x, y, width(), height());
        return {};
    }
    std::vector<Color32> out;
    out.reserve(static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight));
    for (int row = 0; row < blockHeight; ++row) {
        auto src = pixels_.begin() + static_cast<ptrdiff_t>(Index(x, y + row));
        out.insert(out.end(), src, src + blockWidth);
    }
    return out;
}

void Texture2D::Fill(Color32 color) {
    std::fill(pixels_.begin(), pixels_.end(), color);
    atlasFresh_ = false;
}

void Texture2D::Resize(int width, int height) {
    SetSize(width, height, "Texture2D.Resize");
    pixels_.assign(static_cast<size_t>(this->width()) * static_cast<size_t>(this->height()), Color32{});
    // The old levels belong to the old size and would no longer match MipSize.
    mips_.clear();
    atlasFresh_ = false;
    BumpVersion();
}

// Counts halvings of the longer side until it reaches 1, plus the picture itself. For 256 by 64
// that is 8 halvings, so 9 levels.
int Texture2D::FullMipCount(int width, int height) {
    int levels = 1;
    for (int side = std::max(width, height); side > 1; side >>= 1) {
        ++levels;
    }
    return levels;
}

// The result is a view into this texture's own storage, so it must not be kept across a resize or
// a remake of the levels.
std::span<const Color32> Texture2D::mipPixels(int level) const {
    if (level == 0) {
        return pixels_;
    }
    if (level < 0 || level >= mipLevelCount()) {
        return {};
    }
    return mips_[static_cast<size_t>(level - 1)];
}

void Texture2D::GenerateMipmaps() {
    mips_.clear();
    atlasFresh_ = false;
    const int levels = FullMipCount(width(), height());
    mips_.reserve(static_cast<size_t>(levels - 1));
    // Each level is averaged from the one just above it, not from the full picture, so a texel
    // reads at most four others.
    std::span<const Color32> above = pixels_;
    int aboveW = width();
    int aboveH = height();
    for (int level = 1; level < levels; ++level) {
        const int w = MipSize(width(), level);
        const int h = MipSize(height(), level);
        std::vector<Color32> out(static_cast<size_t>(w) * static_cast<size_t>(h));
        // A side already at 1 is not halved: its one texel covers itself.
        const int stepX = aboveW > 1 ? 2 : 1;
        const int stepY = aboveH > 1 ? 2 : 1;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uint32_t r = 0, g = 0, b = 0, a = 0, n = 0;
                for (int dy = 0; dy < stepY; ++dy) {
                    for (int dx = 0; dx < stepX; ++dx) {
                        const int sx = std::min(x * stepX + dx, aboveW - 1);
                        const int sy = std::min(y * stepY + dy, aboveH - 1);
                        const Color32 c = above[static_cast<size_t>(sy) * static_cast<size_t>(aboveW) +
                                                static_cast<size_t>(sx)];
                        // Colours are summed multiplied by alpha and divided by the alpha sum
                        // below. One opaque texel with red 200 among three clear ones gives 51000
                        // / 255 = 200, not a darkened 50, while alpha averages to (255 + 2) / 4 =
                        // 64.
                        r += uint32_t{c.r} * c.a;
                        g += uint32_t{c.g} * c.a;
                        b += uint32_t{c.b} * c.a;
                        a += c.a;
                        ++n;
                    }
                }
                // Adding half the divisor rounds to nearest. When every covered texel is clear the
                // alpha sum is 0, and the colour becomes 0 instead of dividing by it.
                auto channel = [a](uint32_t sum) { return static_cast<uint8_t>(a ? (sum + a / 2) / a : 0); };
                out[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                    Color32{channel(r), channel(g), channel(b), static_cast<uint8_t>((a + n / 2) / n)};
            }
        }
        mips_.push_back(std::move(out));
        // The view must point at the stored vector, since out has been moved from.
        above = mips_.back();
        aboveW = w;
        aboveH = h;
    }
}

bool Texture2D::SetMipLevels(std::vector<std::vector<Color32>> levels) {
    // FullMipCount includes the picture itself, so the list must be shorter than it: a 4 by 4
    // picture has 3 levels and takes at most 2 here.
    if (static_cast<int>(levels.size()) >= FullMipCount(width(), height())) {
        LogErrorf("Texture2D.SetMipLevels: {} levels given for a {}x{} texture", levels.size(), width(), height());
        return false;
    }
    // Every level is checked before anything is replaced, so a wrong one leaves the old chain
    // whole.
    for (size_t i = 0; i < levels.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        const size_t expected =
            static_cast<size_t>(MipSize(width(), level)) * static_cast<size_t>(MipSize(height(), level));
        if (levels[i].size() != expected) {
            LogErrorf("Texture2D.SetMipLevels: level {} of a {}x{} texture has {} texels, not {}", level, width(),
                      height(), levels[i].size(), expected);
            return false;
        }
    }
    mips_ = std::move(levels);
    atlasFresh_ = false;
    if (indexTexels) {
        // Packing now fills the cache, so a later request finds it fresh unless something changes
        // in between.
        IndexAtlas();
    }
    return true;
}

int Texture2D::indexAtlasHeight() const {
    int stacked = 0;
    for (int level = 1; level < mipLevelCount(); ++level) {
        stacked += MipSize(height(), level);
    }
    // The stack can be taller than the picture when it is wide and low: 8 by 1 has three further
    // levels, each 1 high, so the atlas is 3 high.
    return std::max(height(), stacked);
}

std::span<const uint8_t> Texture2D::IndexAtlas() const {
    if (atlasFresh_) {
        return atlas_;
    }
    const auto width = static_cast<size_t>(indexAtlasWidth());
    // Texels that no level covers stay 0.
    atlas_.assign(width * static_cast<size_t>(indexAtlasHeight()), 0);
    size_t x0 = 0;
    size_t y0 = 0;
    for (int level = 0; level < mipLevelCount(); ++level) {
        const auto w = static_cast<size_t>(MipSize(this->width(), level));
        const auto h = static_cast<size_t>(MipSize(height(), level));
        const std::span<const Color32> from = mipPixels(level);
        for (size_t y = 0; y < h; ++y) {
            const Color32* row = from.data() + y * w;
            uint8_t* to = atlas_.data() + (y0 + y) * width + x0;
            for (size_t x = 0; x < w; ++x) {
                // Red alone is taken, as it holds the palette index; the other channels are
                // dropped.
                to[x] = row[x].r;
            }
        }
        // After the picture, x0 stays at its right edge and y0 climbs by each level's height. For
        // 8 by 8, the levels of side 4, 2 and 1 start at (8, 0), (8, 4) and (8, 6).
        if (level == 0) {
            x0 = w;
        } else {
            y0 += h;
        }
    }
    atlasFresh_ = true;
    return atlas_;
}

} // namespace engine
