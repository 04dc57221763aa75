/*
 * Shows an action's gamepad binding and lets the player replace it by pressing a button. Start
 * fills in the text and hooks up the rebind button, whose click runs StartInteractiveRebind. From
 * then on Update drives the operation each frame until it completes or the overlay is hidden. On
 * completion the callback refreshes the text and hides the overlay. The action is looked up by
 * name each time, so no pointer to it is kept between calls.
 */
#include "shell/RebindActionUI.h"

#include "shell/InputManager.h"

#include "engine/input/InputAction.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <utility>

namespace Hollowmark::Game {

int RebindActionUI::GamepadBindingIndex() const {
    const engine::InputAction* action = engine::InputActions::FindAction(actionName);
    if (!action) {
        return -1;
    }
    const auto& bindings = action->bindings();
    for (size_t i = 0; i < bindings.size(); ++i) {
        // The whole groups string must equal the scheme name, and the first match wins if an
        // action has several gamepad bindings.
        if (bindings[i].groups == InputManager::GamepadSchemeName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string RebindActionUI::DisplayName(const std::string& path) {
    static const std::pair<const char*, const char*> names[] = {
        {"Gamepad/buttonSouth", "A (south)"},
        {"Gamepad/buttonEast", "B (east)"},
        {"Gamepad/buttonWest", "X (west)"},
        {"Gamepad/buttonNorth", "Y (north)"},
        {"Gamepad/select", "Back / Select"},
        {"Gamepad/start", "Start"},
        {"Gamepad/leftStickPress", "Left stick press"},
        {"Gamepad/rightStickPress", "Right stick press"},
        {"Gamepad/leftShoulder", "Left shoulder"},
        {"Gamepad/rightShoulder", "Right shoulder"},
        {"Gamepad/dpad/up", "D-pad up"},
        {"Gamepad/dpad/down", "D-pad down"},
        {"Gamepad/dpad/left", "D-pad left"},
        {"Gamepad/dpad/right", "D-pad right"},
        {"Gamepad/leftTrigger", "Left trigger"},
        {"Gamepad/rightTrigger", "Right trigger"},
    };
    for (const auto& [control, name] : names) {
        if (path == control) {
            return name;
        }
    }
    // A control missing from the table is shown as its raw path, so it stays identifiable; an
    // empty path reads "(none)".
    return path.empty() ? "(none)" : path;
}

void RebindActionUI::UpdateBindingDisplay() {
    if (!bindingText) {
        return;
    }
    const engine::InputAction* action = engine::InputActions::FindAction(actionName);
    const int index = GamepadBindingIndex();
    // The index test has to come before the cast, since -1 turned into size_t would be a huge
    // index. A missing action or gamepad binding shows "(none)".
    bindingText->text(action && index >= 0 ? DisplayName(action->bindings()[static_cast<size_t>(index)].effectivePath())
                                           : "(none)");
}

void RebindActionUI::StartInteractiveRebind() {
    engine::InputAction* action = engine::InputActions::FindAction(actionName);
    const int index = GamepadBindingIndex();
    // A click during a running operation is ignored, so the rebinding in progress is not
    // restarted.
    if (!action || index < 0 || operation_.running()) {
        return;
    }
    // The callback holds a Ref instead of a bare this, so it does nothing once the row is gone.
    engine::Ref<RebindActionUI> self = this;
    operation_.onComplete = [self](const std::string&) {
        if (self) {
            self->UpdateBindingDisplay();
            if (self->rebindOverlay) {
                self->rebindOverlay->SetActive(false);
            }
        }
    };
    // The overlay is shown only after a successful start; otherwise it would stay up with no
    // operation to close it.
    if (!operation_.Start(*action, static_cast<size_t>(index))) {
        return;
    }
    if (overlayText) {
        // The action's own name stands in when no display name was set.
        overlayText->text("Press a gamepad button for \"" + (displayName.empty() ? actionName : displayName) + "\"");
    }
    if (rebindOverlay) {
        rebindOverlay->SetActive(true);
    }
}

void RebindActionUI::Start() {
    UpdateBindingDisplay();
    if (rebindButton) {
        engine::Ref<RebindActionUI> self = this;
        // The button is a separate component that may outlive this row, so its handler checks the
        // reference before each use.
        rebindButton->onClick.Add([self] {
            if (self) {
                self->StartInteractiveRebind();
            }
        });
    }
}

void RebindActionUI::Update() {
    if (!operation_.running()) {
        return;
    }
    // This treats a hidden overlay as a cancel, so StartInteractiveRebind must show it before the
    // next Update. A row with no overlay set skips the test and keeps waiting for input.
    if (rebindOverlay && !rebindOverlay->activeSelf()) {
        operation_.Cancel(); // the overlay was closed
        return;
    }
    operation_.Update();
}

} // namespace Hollowmark::Game
