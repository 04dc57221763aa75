#pragma once

#include <cstdint>

namespace engine {

// A colour with 8-bit channels: the pixel format of every texture.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr bool operator==(const Color32&) const = default;
};

static_assert(sizeof(Color32) == 4, "textures upload Color32 arrays as RGBA8");

} // namespace engine
