/*
 * Converts between float colours and the 8-bit pixels of Color32, and blends and scales in float.
 * Color32 converts implicitly by dividing by 255, while the way back is the explicit ToColor32,
 * which goes through ToByte. The operators do not clamp, so sums and products may leave 0..1 until
 * that conversion.
 */
#pragma once

#include "engine/render/Color32.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A colour with float channels, 0..1 for displayable values.
struct Color {
    // Alpha starts at 0 too, so a default Color equals Clear(), not Black().
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
    constexpr Color(Color32 c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

    // Channels are clamped to 0..1 and rounded to the nearest step.
    Color32 ToColor32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }

    static Color Lerp(Color from, Color to, float t) {
        // Holding t to 0..1 means Lerp never extrapolates past either end.
        t = std::clamp(t, 0.0f, 1.0f);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;

private:
    // Clamping comes before the cast, as a value past 255 would wrap: 0.5 gives 127.5, rounded to
    // 128.
    static uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
};

} // namespace engine
