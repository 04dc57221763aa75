#pragma once

#include "core/GKEBase.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace engine::ui {
class Image;
}

namespace Hollowmark {

// Base of the HUD: the two cursor images and the cursor pictures the game switches between.
class HUD : public GKEBase {
public:
    using TexturePtr = std::shared_ptr<engine::Texture2D>;

    engine::Ref<engine::ui::Image> FreeLookCursor;  // follows the pointer while mouse look is off
    engine::Ref<engine::ui::Image> MouseLookCursor; // fixed at the view's centre in mouse look
    TexturePtr CursorIconDefault;
    TexturePtr CursorIconBlank;
    TexturePtr CursorIconTarget;

    const TexturePtr& CursorIcon() const { return cursorIcon_; }
    // Also put on both cursor images.
    void CursorIcon(TexturePtr value);

private:
    TexturePtr cursorIcon_;
};

} // namespace Hollowmark
