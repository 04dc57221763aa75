#pragma once

#include "hud/GuiBase.h"
#include "world/GameWorldController.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/PointerEvents.h"

#include <memory>

namespace Hollowmark {

// A world's gem: on the map panel a click shows the world's first level; among the HUD's in-world gems a click
// travels there.
class MapWorldSelect : public GuiBase, public engine::ui::IPointerClickHandler {
public:
    using TexturePtr = std::shared_ptr<engine::Texture2D>;

    GameWorldController::Worlds world = GameWorldController::Worlds::Velmora; // the world's first level
    TexturePtr ButtonOff, ButtonOn;
    int teleportWorldIndex = 0;
    // Set by the scene: the click travels instead of showing the world's map.
    bool travels = false;

    void SetOn();
    void SetOff();
    void OnClick();
    void TravelToWorld();
    void OnPointerClick(engine::ui::PointerEventData& data) override;
};

} // namespace Hollowmark
