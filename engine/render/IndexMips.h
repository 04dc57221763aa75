#pragma once

#include "engine/render/Color32.h"
#include "engine/render/Texture2D.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// Mip levels for index textures (index in red, as the palette shaders read them), made in the palette's colours:
// a level's texel is the index whose colour is nearest to the average colour of the picture's texels it covers
// (the texels under its two by two texels of the level above), and a texel over one index alone keeps it.
// Cycled indices take no part in the average: where they cover half the texels or more, the texel takes the
// cycled index that the level above shows for most of them (so a cycling texel stays a cycling one), otherwise
// the average of the others is matched among the indices that do not cycle (so a still texel never starts
// cycling).
class IndexMips {
public:
    // colours[i]: the colour of index i; cycled[i]: whether index i cycles.
    IndexMips(const std::array<Color32, 256>& colours, const std::array<bool, 256>& cycled);

    // Gives the texture its whole chain, down to 1 x 1, and marks its texels as indices.
    void Make(Texture2D& texture);
    // The index nearest to a colour among those that do not cycle.
    uint8_t Nearest(int r, int g, int b);

private:
    std::array<Color32, 256> colours_;
    std::array<bool, 256> cycled_;
    std::vector<uint8_t> still_; // the indices that do not cycle
    // Nearest still index for colours quantised to 5 bits a channel (kUnknown until asked).
    static constexpr uint16_t kUnknown = 0xffff;
    std::vector<uint16_t> nearest_;

    // What a texel of a level covers in the picture: the colour sums and count of its still texels, the count of
    // its cycled ones, and the one index they all have (-1 when they differ).
    struct Cell {
        uint32_t r = 0, g = 0, b = 0, a = 0;
        uint32_t still = 0;
        uint32_t moving = 0;
        int only = -2; // -2: nothing added yet
    };
    std::vector<Cell> above_, cells_; // kept from texture to texture
};

} // namespace engine
