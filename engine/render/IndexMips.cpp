#include "engine/render/IndexMips.h"

#include <algorithm>
#include <limits>

namespace engine {

IndexMips::IndexMips(const std::array<Color32, 256>& colours, const std::array<bool, 256>& cycled)
    : colours_(colours), cycled_(cycled), nearest_(size_t{1} << 15, kUnknown) {
    for (int i = 0; i < 256; ++i) {
        if (!cycled_[static_cast<size_t>(i)]) {
            still_.push_back(static_cast<uint8_t>(i));
        }
    }
    if (still_.empty()) {
        still_.push_back(0); // everything cycles: averages fall to index 0
    }
}

uint8_t IndexMips::Nearest(int r, int g, int b) {
    const auto key = static_cast<size_t>((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
    uint16_t& known = nearest_[key];
    if (known != kUnknown) {
        return static_cast<uint8_t>(known);
    }
    // The middle of the quantised cell, so the answer does not depend on which colour of it came first. The
    // weights follow the eye's sensitivity to each channel.
    const int cr = (r & ~7) + 4, cg = (g & ~7) + 4, cb = (b & ~7) + 4;
    int best = std::numeric_limits<int>::max();
    uint8_t chosen = still_.front();
    for (uint8_t i : still_) {
        const Color32 c = colours_[i];
        const int dr = c.r - cr, dg = c.g - cg, db = c.b - cb;
        const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (d < best) {
            best = d;
            chosen = i;
        }
    }
    known = chosen;
    return chosen;
}

void IndexMips::Make(Texture2D& texture) {
    texture.indexTexels = true;
    const int w0 = texture.width();
    const int h0 = texture.height();
    const std::span<const Color32> picture = texture.mipPixels(0);
    const int levels = Texture2D::FullMipCount(w0, h0);
    std::vector<std::vector<Color32>> chain;
    chain.reserve(static_cast<size_t>(levels - 1));
    std::array<uint32_t, 256> counts{};
    for (int level = 1; level < levels; ++level) {
        const int w = Texture2D::MipSize(w0, level);
        const int h = Texture2D::MipSize(h0, level);
        std::vector<Color32> out(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (int y = 0; y < h; ++y) {
            // The picture's rows and columns under this texel (never none).
            const int y0 = y * h0 / h;
            const int y1 = std::max(y0 + 1, (y + 1) * h0 / h);
            for (int x = 0; x < w; ++x) {
                const int x0 = x * w0 / w;
                const int x1 = std::max(x0 + 1, (x + 1) * w0 / w);
                uint32_t r = 0, g = 0, b = 0, a = 0, still = 0, moving = 0;
                const uint8_t first = picture[static_cast<size_t>(y0) * static_cast<size_t>(w0) +
                                              static_cast<size_t>(x0)].r;
                bool uniform = true;
                for (int sy = y0; sy < y1; ++sy) {
                    const Color32* row = picture.data() + static_cast<size_t>(sy) * static_cast<size_t>(w0);
                    for (int sx = x0; sx < x1; ++sx) {
                        const uint8_t index = row[sx].r;
                        uniform = uniform && index == first;
                        a += row[sx].a;
                        if (cycled_[index]) {
                            ++counts[index];
                            ++moving;
                            continue;
                        }
                        const Color32 c = colours_[index];
                        r += c.r;
                        g += c.g;
                        b += c.b;
                        ++still;
                    }
                }
                const uint32_t n = still + moving;
                uint8_t index = first;
                if (!uniform) {
                    if (moving * 2 >= n) {
                        index = static_cast<uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
                    } else {
                        index = Nearest(static_cast<int>(r / still), static_cast<int>(g / still),
                                        static_cast<int>(b / still));
                    }
                }
                if (moving > 0) {
                    counts.fill(0);
                }
                out[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                    Color32{index, index, index, static_cast<uint8_t>((a + n / 2) / n)};
            }
        }
        chain.push_back(std::move(out));
    }
    texture.SetMipLevels(std::move(chain));
}

} // namespace engine
