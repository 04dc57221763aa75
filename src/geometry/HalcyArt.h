#pragma once

#include <memory>
#include <string>

namespace engine {
class Material;
class Texture2D;
} // namespace engine

namespace Hollowmark {

// The Halcy resources by path: "Halcy/Textures/" + n, 64 procedural ground textures of 64 by 64 pixels, each its
// own colour and pattern with a dark mark in its top-left corner so that its turn shows; and "Halcy/Materials/halcy"
// + n, a lit material showing texture n. Made once; any other path gives null.
class HalcyArt {
public:
    static constexpr int kTextures = 64;
    static constexpr int kSize = 64;
    static std::shared_ptr<engine::Texture2D> Texture(const std::string& path);
    static std::shared_ptr<engine::Material> Material(const std::string& path);
};

} // namespace Hollowmark
