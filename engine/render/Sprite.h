#pragma once

#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture2D.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace engine {

// A rectangle of a texture shown as a quad: rect in pixels (from the bottom-left), pivot normalised within the
// rect, and pixelsPerUnit pixels to one world unit. The quad lies in the local x-y plane, its front facing -z
// (towards a camera looking along +z).
class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    // A rect reaching outside the texture is clamped to it; a pixelsPerUnit that is not positive becomes the default.
    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, glm::vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = kDefaultPixelsPerUnit);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, glm::vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = kDefaultPixelsPerUnit) {
        return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
    }
    // The whole texture, pivot at its centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);

    std::string name;

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    glm::vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // The quad in local units.
    Bounds bounds() const;
    // Four corners (bottom-left, top-left, top-right, bottom-right) and two triangles; rebuilt when the texture's
    // size has changed since.
    const std::shared_ptr<Mesh>& mesh() const;

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    glm::vec2 pivot_;
    float pixelsPerUnit_;
    mutable std::shared_ptr<Mesh> mesh_;
    mutable int meshTextureWidth_ = 0;
    mutable int meshTextureHeight_ = 0;
};

} // namespace engine
