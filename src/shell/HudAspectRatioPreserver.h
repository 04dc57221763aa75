#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {
class SceneObject;
}
namespace engine::ui {
class RectTransform;
}

namespace Hollowmark::Game {

// Shows the HUD at the games' own 320 by 240 in the middle of the screen, with black bars beside it, while the
// setting PreferOriginalHud is on; applied at start and each time the scene's root shell view closes.
class HudAspectRatioPreserver : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> _hudRoot;
    std::vector<engine::Ref<engine::SceneObject>> _blackSprites;
    int _originalHudWidth = 320;
    int _originalHudHeight = 240;

    void Start() override;
    void UpdateAspectRatio();
};

} // namespace Hollowmark::Game
