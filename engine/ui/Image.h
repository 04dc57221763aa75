#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine::ui {

// A sprite (a rectangle of a texture) or a whole texture stretched over its rectangle, tinted by its colour;
// plain colour with neither. The texture's own filter mode applies, so pixel art with point filtering stays sharp.
class Image : public Graphic {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void sprite(std::shared_ptr<Sprite> value);
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Shown when there is no sprite.
    void texture(std::shared_ptr<Texture> value);
    // Fits the picture inside the rectangle at its own aspect, centred.
    bool preserveAspect() const { return preserveAspect_; }
    void preserveAspect(bool value);
    // Draws the texture's colours at full opacity, ignoring its alpha (pictures whose alpha means nothing).
    bool opaque() const { return opaque_; }
    void opaque(bool value);

    const Texture* mainTexture() const override;
    bool opaqueTexture() const override { return opaque_; }

protected:
    void BuildMesh(std::vector<UiVertex>& out, const Rect& rect, float scale) override;

private:
    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Texture> texture_;
    bool preserveAspect_ = false;
    bool opaque_ = false;
};

} // namespace engine::ui
