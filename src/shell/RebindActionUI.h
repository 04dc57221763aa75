#pragma once

#include "engine/input/RebindingOperation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace engine {
class SceneObject;
}

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace Hollowmark::Game {

// One row of the gamepad rebind screen: an action's name, its gamepad button and a button that starts an
// interactive rebinding. While it waits the rebind overlay shows; hiding the overlay cancels the rebinding.
class RebindActionUI : public engine::Component {
public:
    std::string actionName;
    engine::Ref<engine::ui::Text> bindingText;
    engine::Ref<engine::ui::Button> rebindButton;
    engine::Ref<engine::SceneObject> rebindOverlay;
    engine::Ref<engine::ui::Text> overlayText;
    std::string displayName;

    // The index of the action's gamepad binding, or -1.
    int GamepadBindingIndex() const;
    void StartInteractiveRebind();
    bool rebinding() const { return operation_.running(); }
    // Shows the binding as it is now (after a rebinding or a reset).
    void UpdateBindingDisplay();
    // A gamepad control path as the player reads it ("Gamepad/buttonSouth" -> "A (south)").
    static std::string DisplayName(const std::string& path);

    void Start() override;
    void Update() override;

private:
    engine::RebindingOperation operation_;
};

} // namespace Hollowmark::Game
