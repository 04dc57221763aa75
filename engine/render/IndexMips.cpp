/*
 * Builds the mip chain of an index texture level by level. Each level gathers Cell totals from the
 * one before, so its averages weigh the picture's own texels and not indices that were already
 * rounded. Each texel's index then comes from the single index it covers, a vote among cycled
 * ones, or Nearest on the average colour. The Nearest cache and the cell buffers live in the
 * object, so one IndexMips can serve many textures of the same palette, but its calls share that
 * state and must not overlap.
 */
#include "engine/render/IndexMips.h"

#include <algorithm>
#include <limits>

namespace engine {

// The cache has one slot for each 15-bit key, 32768 in all. Slots are 16 bits wide so that
// kUnknown cannot be mistaken for an index of 0..255.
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

// Channels must lie in 0..255, or the key would run into other bits or past the cache. For (200,
// 100, 50) the key is 25 << 10 | 12 << 5 | 6 = 25990, and the colour matched is the cell's middle
// (204, 100, 52).
uint8_t IndexMips::Nearest(int r, int g, int b) {
    const auto key = static_cast<size_t>((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
    // A reference into the cache, so the assignment at the end stores the answer for the next
    // call.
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
        // The strict comparison gives ties to the lowest index, as still_ is in ascending order.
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
    const int levels = Texture2D::FullMipCount(texture.width(), texture.height());
    std::vector<std::vector<Color32>> chain;
    // Level 0 stays in the texture, so the chain holds one level fewer than the full count.
    chain.reserve(static_cast<size_t>(levels - 1));
    int aboveW = texture.width();
    int aboveH = texture.height();
    const std::span<const Color32> picture = texture.mipPixels(0);
    // At level 1 the cells in here are left over from an earlier texture; they are not read until
    // the first swap has replaced them.
    std::vector<Cell>& above = above_;
    std::span<const Color32> aboveIndices = picture;
    std::vector<Cell>& cells = cells_;
    // Votes for each index, all zero between texels.
    std::array<uint32_t, 256> weight{};
    for (int level = 1; level < levels; ++level) {
        const int w = Texture2D::MipSize(texture.width(), level);
        const int h = Texture2D::MipSize(texture.height(), level);
        // A side already at 1 is not halved.
        const int stepX = aboveW > 1 ? 2 : 1;
        const int stepY = aboveH > 1 ? 2 : 1;
        cells.assign(static_cast<size_t>(w) * static_cast<size_t>(h), Cell{});
        std::vector<Color32> out(cells.size());
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                Cell& c = cells[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
                size_t children[4];
                int n = 0;
                for (int dy = 0; dy < stepY; ++dy) {
                    for (int dx = 0; dx < stepX; ++dx) {
                        // The clamp keeps reads inside the level above; a texel repeated by it is
                        // counted again in the totals.
                        const int sx = std::min(x * stepX + dx, aboveW - 1);
                        const int sy = std::min(y * stepY + dy, aboveH - 1);
                        const size_t at = static_cast<size_t>(sy) * static_cast<size_t>(aboveW) + static_cast<size_t>(sx);
                        children[n++] = at;
                        if (level == 1) { // the picture's own texels
                            const uint8_t index = picture[at].r;
                            c.a += picture[at].a;
                            if (cycled_[index]) {
                                ++c.moving;
                            } else {
                                c.r += colours_[index].r;
                                c.g += colours_[index].g;
                                c.b += colours_[index].b;
                                ++c.still;
                            }
                            // The first texel sets the index, an equal one keeps it, and a
                            // different one sets -1, which no later index can match, so it sticks.
                            c.only = c.only == -2 || c.only == index ? index : -1;
                            continue;
                        }
                        const Cell& child = above[at];
                        c.r += child.r;
                        c.g += child.g;
                        c.b += child.b;
                        c.a += child.a;
                        c.still += child.still;
                        c.moving += child.moving;
                        c.only = c.only == -2 || c.only == child.only ? child.only : -1;
                    }
                }
                const uint32_t covered = c.still + c.moving;
                uint8_t index = 0;
                if (c.only >= 0) {
                    index = static_cast<uint8_t>(c.only);
                } else if (c.moving * 2 >= covered) {
                    // The cycled index shown above, weighted by the cycling texels each shows it for.
                    uint32_t best = 0;
                    for (int k = 0; k < n; ++k) {
                        const uint8_t shown = aboveIndices[children[k]].r;
                        const uint32_t moving = level == 1 ? 1 : above[children[k]].moving;
                        if (cycled_[shown] && (weight[shown] += moving) > best) {
                            best = weight[shown];
                            index = shown;
                        }
                    }
                    // Clearing just the entries the children touched avoids resetting all 256 for
                    // each texel.
                    for (int k = 0; k < n; ++k) {
                        weight[aboveIndices[children[k]].r] = 0;
                    }
                } else {
                    // Cycled texels are under half here, so c.still is at least 1 and the division
                    // is defined.
                    index = Nearest(static_cast<int>(c.r / c.still), static_cast<int>(c.g / c.still),
                                    static_cast<int>(c.b / c.still));
                }
                // Adding half the divisor rounds to nearest: a sum of 510 over 4 texels gives 128
                // rather than 127.
                const auto alpha = static_cast<uint8_t>((c.a + covered / 2) / covered);
                out[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                    Color32{index, index, index, alpha};
            }
        }
        chain.push_back(std::move(out));
        // The level just made becomes the one above, and the old buffer is reused for the next.
        above.swap(cells);
        aboveIndices = chain.back();
        aboveW = w;
        aboveH = h;
    }
    // Done last, because picture still views the texture's own level 0 during the loop.
    texture.SetMipLevels(std::move(chain));
}

} // namespace engine
