#pragma once

#include "hud/GuiBase_Draggable.h"

#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

#include <array>
#include <limits>

namespace engine::ui {
class Image;
}

namespace Hollowmark {

// A flask of vitality or mana in 13 steps, bottom (0) to top (12); the vitality flask turns to its poisoned art
// while the player is poisoned. A click reports the exact values in the message scroll.
class HealthFlask : public GuiBase_Draggable, public engine::ui::IPointerClickHandler {
public:
    static constexpr int Steps = 13;
    static constexpr int ManaOffset = 25;
    static constexpr int PoisonOffset = 50;
    static constexpr int EmptyFlask = 75;

    std::array<engine::Ref<engine::ui::Image>, Steps> LevelImages{};
    float Level = 0.0f;
    float MaxLevel = 0.0f;
    float FlaskLevel = 0.0f;
    float PreviousLevel = std::numeric_limits<float>::lowest();
    float PreviousMaxLevel = std::numeric_limits<float>::lowest();
    bool isHealthDisplay = true;

    void Start() override;
    void UpdateFlaskDisplay();
    void UpdatePoisonDisplay(bool newState);
    void ResetFlask();
    void OnClick();
    void OnPointerClick(engine::ui::PointerEventData& data) override;
};

} // namespace Hollowmark
