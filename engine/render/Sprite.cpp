/*
 * Turns a pixel rectangle of a texture into a quad in local units. The constructor repairs bad
 * input first, so bounds and mesh can divide by pixelsPerUnit_ and use texture_ without checks of
 * their own. The mesh is built on the first request and kept until the texture's size changes.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, glm::vec2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {
    // The placeholder has to be set before the rect is checked, as the clamp reads the texture's
    // size.
    if (!texture_) {
        LogError("Sprite: no texture");
        texture_ = Texture2D::Create(1, 1);
    }
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    Rect clamped;
    // The origin is clamped first because it is the lower bound for the far edge, and std::clamp
    // needs its lower bound not above the upper. In a 64 pixel wide texture, x 50 with width 30
    // becomes width 14, and a negative width becomes 0.
    clamped.x = std::clamp(rect.x, 0.0f, w);
    clamped.y = std::clamp(rect.y, 0.0f, h);
    clamped.width = std::clamp(rect.xMax(), clamped.x, w) - clamped.x;
    clamped.height = std::clamp(rect.yMax(), clamped.y, h) - clamped.y;
    if (!(clamped == rect)) {
        LogErrorf("Sprite: rect ({}, {}, {}, {}) reaches outside the {}x{} texture", rect.x, rect.y, rect.width,
                  rect.height, texture_->width(), texture_->height());
        rect_ = clamped;
    }
    // Written as a negated comparison so that NaN is caught as well as zero and negative values.
    if (!(pixelsPerUnit_ > 0.0f)) {
        LogErrorf("Sprite: pixelsPerUnit {} is not positive", pixelsPerUnit_);
        pixelsPerUnit_ = kDefaultPixelsPerUnit;
    }
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
    // A null texture gets a 1x1 rect, which fits the constructor's placeholder, so only the
    // missing texture is logged. The size is read before the pointer is moved away.
    Rect all{0, 0, texture ? static_cast<float>(texture->width()) : 1.0f,
             texture ? static_cast<float>(texture->height()) : 1.0f};
    return Create(std::move(texture), all);
}

// A 200x100 rect at 100 pixels per unit is 2x1 units; pivot (0.5, 0.5) puts it from (-1, -0.5) to
// (1, 0.5), and pivot (0, 0) from the origin to (2, 1).
Bounds Sprite::bounds() const {
    glm::vec2 size{rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_};
    glm::vec2 lo = -pivot_ * size;
    return Bounds::FromMinMax({lo, 0.0f}, {lo + size, 0.0f});
}

const std::shared_ptr<Mesh>& Sprite::mesh() const {
    if (mesh_ && meshTextureWidth_ == texture_->width() && meshTextureHeight_ == texture_->height()) {
        return mesh_;
    }
    meshTextureWidth_ = texture_->width();
    meshTextureHeight_ = texture_->height();
    Bounds b = bounds();
    glm::vec3 lo = b.min();
    glm::vec3 hi = b.max();
    const float tw = static_cast<float>(meshTextureWidth_);
    const float th = static_cast<float>(meshTextureHeight_);
    // Dividing by the texture's size is what ties the mesh to it: x 16 with width 16 spans u 0.25
    // to 0.5 in a 64 pixel wide texture, but 0.125 to 0.25 in one of 128.
    glm::vec2 uvLo{rect_.x / tw, rect_.y / th};
    glm::vec2 uvHi{rect_.xMax() / tw, rect_.yMax() / th};

    auto mesh = Mesh::Create();
    mesh->name = name.empty() ? "Sprite" : name;
    mesh->SetVertices({{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}});
    mesh->SetUVs({{uvLo.x, uvLo.y}, {uvLo.x, uvHi.y}, {uvHi.x, uvHi.y}, {uvHi.x, uvLo.y}});
    mesh->SetNormals(std::vector<glm::vec3>(4, glm::vec3(0, 0, -1)));
    // Bottom-left, top-left, top-right is clockwise seen from -z.
    mesh->SetTriangles(kClockwiseFrontFaces ? std::vector<uint32_t>{0, 1, 2, 0, 2, 3}
                                            : std::vector<uint32_t>{0, 2, 1, 0, 3, 2});
    // A rebuild replaces the mesh rather than editing it, so a holder of the earlier pointer keeps
    // the old quad.
    mesh_ = std::move(mesh);
    return mesh_;
}

} // namespace engine
