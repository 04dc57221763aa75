/*
 * Turns a resource path that ends in a number into a painted texture or a diffuse material. Number
 * checks the path, and Make computes the pixels from the number alone, so a number gives the same
 * picture in every run. Static tables keep what has been made, so repeated requests share one
 * object, and a material takes its image through Texture and shares that too. A path that does not
 * parse yields null.
 */
#include "geometry/HalcyArt.h"

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace Hollowmark {

namespace {

// n from "prefix" + n, -1 when the path is not that or n is outside 0-63.
int Number(const std::string& path, std::string_view prefix) {
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) {
        return -1;
    }
    int n = -1;
    const char* first = path.data() + prefix.size();
    const char* last = path.data() + path.size();
    const auto [end, error] = std::from_chars(first, last, n);
    // Requiring the parse to end at the path's end rejects "12a"; an overflowing number sets the
    // error, and "-1" parses but fails the range test.
    return error == std::errc() && end == last && n >= 0 && n < HalcyArt::kTextures ? n : -1;
}

// Converts hue, saturation and value to a colour, with h as a fraction of a full turn. For h =
// 0.3125, s = 0.65, v = 0.8: c is 0.52, hp 1.875, x 0.065 and m 0.28, which gives 88, 204, 71.
engine::Color32 Hue(float h, float s, float v) {
    const float c = v * s;
    const float hp = std::fmod(h * 6.0f, 6.0f);
    const float x = c * (1.0f - std::fabs(std::fmod(hp, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    if (hp < 1) {
        r = c, g = x;
    } else if (hp < 2) {
        r = x, g = c;
    } else if (hp < 3) {
        g = c, b = x;
    } else if (hp < 4) {
        g = x, b = c;
    } else if (hp < 5) {
        r = x, b = c;
    } else {
        r = c, b = x;
    }
    const float m = v - c;
    const auto to8 = [](float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    return {to8(r + m), to8(g + m), to8(b + m), 255};
}

std::shared_ptr<engine::Texture2D> Make(int n) {
    auto texture = engine::Texture2D::Create(HalcyArt::kSize, HalcyArt::kSize);
    texture->name = "Halcy/Textures/" + std::to_string(n);
    // Sixteen hues in two shades, crossed with four patterns.
    const float hue = static_cast<float>((n * 5) % 16) / 16.0f;
    // Number 37 has 37 % 32 = 5, so it is bright, and 37 / 16 = 2, so it is striped.
    const float value = n % 32 < 16 ? 0.8f : 0.55f;
    const int pattern = n / 16;
    uint32_t seed = 2166136261u ^ static_cast<uint32_t>(n);
    for (int y = 0; y < HalcyArt::kSize; ++y) {
        for (int x = 0; x < HalcyArt::kSize; ++x) {
            // The unsigned arithmetic wraps by design. Each pixel continues the sequence, so
            // changing the loop order would change the pictures.
            seed = seed * 1664525u + 1013904223u;
            const float noise = static_cast<float>(seed >> 24) / 255.0f;
            float shade = 0.85f + 0.15f * noise;
            switch (pattern) {
            case 0:
                break; // speckled
            case 1:
                shade *= (x / 8 + y / 8) % 2 ? 1.0f : 0.8f;
                break; // checks
            case 2:
                // Sums 0 to 5 are darkened, 6 to 11 are not, and so on.
                shade *= (x + y) / 6 % 2 ? 1.0f : 0.75f;
                break; // diagonal stripes
            default:
                shade *= (y / 4) % 2 ? 1.0f : 0.85f;
                break; // rows
            }
            engine::Color32 c = Hue(hue, 0.65f, value * shade);
            // The corner mark: the top rows are the highest (row 0 is the bottom).
            if (x < 16 && y >= HalcyArt::kSize - 16 && x + (HalcyArt::kSize - 1 - y) < 16) {
                // The mark is a triangle: 16 pixels in the top row, 15 in the next, down to one.
                c = {20, 20, 20, 255};
            }
            texture->SetPixel(x, y, c);
        }
    }
    texture->Apply();
    return texture;
}

} // namespace

std::shared_ptr<engine::Texture2D> HalcyArt::Texture(const std::string& path) {
    static std::array<std::shared_ptr<engine::Texture2D>, kTextures> made;
    const int n = Number(path, "Halcy/Textures/");
    if (n < 0) {
        return nullptr;
    }
    // A reference, so that the assignment below fills the table itself.
    auto& texture = made[static_cast<size_t>(n)];
    if (!texture) {
        texture = Make(n);
    }
    return texture;
}

std::shared_ptr<engine::Material> HalcyArt::Material(const std::string& path) {
    static std::array<std::shared_ptr<engine::Material>, kTextures> made;
    const int n = Number(path, "Halcy/Materials/halcy");
    if (n < 0) {
        return nullptr;
    }
    auto& material = made[static_cast<size_t>(n)];
    if (!material) {
        material = engine::Material::Create(engine::Shader::kDiffuse);
        material->name = "halcy" + std::to_string(n);
        // The number has passed the same range check, so Texture finds a picture for it.
        material->mainTexture = Texture("Halcy/Textures/" + std::to_string(n));
    }
    return material;
}

} // namespace Hollowmark
