/*
 * Draws one quad showing a sprite's part of a texture, or a whole texture, tinted by the graphic's
 * colour. The setters mark the quad for rebuilding only on a real change, and BuildMesh works out
 * its uv and area.
 */
#include "engine/ui/Image.h"

namespace engine::ui {

void Image::sprite(std::shared_ptr<Sprite> value) {
    if (sprite_ != value) {
        sprite_ = std::move(value);
        SetVerticesDirty();
    }
}

void Image::texture(std::shared_ptr<Texture> value) {
    if (texture_ != value) {
        texture_ = std::move(value);
        SetVerticesDirty();
    }
}

void Image::preserveAspect(bool value) {
    if (preserveAspect_ != value) {
        preserveAspect_ = value;
        SetVerticesDirty();
    }
}

void Image::opaque(bool value) {
    if (opaque_ != value) {
        opaque_ = value;
        SetVerticesDirty();
    }
}

const Texture* Image::mainTexture() const {
    // A sprite wins over a plain texture, even when the sprite's own texture is null.
    if (sprite_) {
        return sprite_->texture().get();
    }
    return texture_.get();
}

void Image::BuildMesh(std::vector<UiVertex>& out, const Rect& rect, float /*scale*/) {
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    float pictureWidth = 0.0f;
    float pictureHeight = 0.0f;
    if (sprite_ && sprite_->texture()) {
        const Texture& t = *sprite_->texture();
        const Rect& r = sprite_->rect();
        // Pixels become fractions: a 32 by 32 sprite at (64, 0) in a 256 by 128 texture gives
        // (0.25, 0, 0.125, 0.25).
        uv = Rect{r.x / t.width(), r.y / t.height(), r.width / t.width(), r.height / t.height()};
        pictureWidth = r.width;
        pictureHeight = r.height;
    } else if (texture_) {
        pictureWidth = static_cast<float>(texture_->width());
        pictureHeight = static_cast<float>(texture_->height());
    }
    Rect area = rect;
    // Zero sizes are kept out, as both ratios below divide by them.
    if (preserveAspect_ && pictureWidth > 0.0f && pictureHeight > 0.0f && rect.width > 0.0f && rect.height > 0.0f) {
        const float aspect = pictureWidth / pictureHeight;
        // A square picture in a 200 by 100 rectangle: 2 > 1, so the width becomes 100 and x moves
        // by 50. In 100 by 200 the height shrinks instead.
        if (rect.width / rect.height > aspect) {
            area.width = rect.height * aspect;
            area.x = rect.x + (rect.width - area.width) * 0.5f;
        } else {
            area.height = rect.width / aspect;
            area.y = rect.y + (rect.height - area.height) * 0.5f;
        }
    }
    AddQuad(out, area, uv, color().ToColor32());
}

} // namespace engine::ui
