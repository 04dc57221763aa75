/*
 * Detects a new gamepad press by comparing two samples of the same sixteen controls. Start takes
 * the first sample, and each Update compares a fresh one with it and then keeps it for the next
 * frame. A non-null action_ marks a running operation, so the action must outlive it.
 */
#include "engine/input/RebindingOperation.h"

#include "engine/input/InputAction.h"
#include "engine/input/InputControl.h"

namespace engine {

const std::array<const char*, 16>& RebindingOperation::GamepadControls() {
    static const std::array<const char*, 16> controls = {
        "Gamepad/buttonSouth",  "Gamepad/buttonEast",    "Gamepad/buttonWest",     "Gamepad/buttonNorth",
        "Gamepad/select",       "Gamepad/start",         "Gamepad/leftStickPress", "Gamepad/rightStickPress",
        "Gamepad/leftShoulder", "Gamepad/rightShoulder", "Gamepad/dpad/up",        "Gamepad/dpad/down",
        "Gamepad/dpad/left",    "Gamepad/dpad/right",    "Gamepad/leftTrigger",    "Gamepad/rightTrigger",
    };
    return controls;
}

void RebindingOperation::Sample(std::array<bool, 16>& held) const {
    const auto& controls = GamepadControls();
    for (size_t i = 0; i < controls.size(); ++i) {
        held[i] = InputControl::Parse(controls[i]).ReadButton() > 0.5f;
    }
}

bool RebindingOperation::Start(InputAction& action, size_t bindingIndex) {
    if (bindingIndex >= action.bindings().size()) {
        return false;
    }
    action_ = &action;
    index_ = bindingIndex;
    Sample(held_);
    return true;
}

void RebindingOperation::Cancel() {
    if (!action_) {
        return;
    }
    // Cleared before the callback, so running() is already false there and onCancel may call
    // Start.
    action_ = nullptr;
    if (onCancel) {
        onCancel();
    }
}

void RebindingOperation::Update() {
    if (!action_) {
        return;
    }
    std::array<bool, 16> now{};
    Sample(now);
    const auto& controls = GamepadControls();
    for (size_t i = 0; i < controls.size(); ++i) {
        // Only a change from up to down counts; if several go down in one frame, the first in
        // table order wins.
        if (now[i] && !held_[i]) {
            InputAction& action = *action_;
            // Cleared first, so onComplete can start the next rebinding without it being wiped
            // afterwards.
            action_ = nullptr;
            action.ApplyBindingOverride(index_, controls[i]);
            if (onComplete) {
                onComplete(controls[i]);
            }
            return;
        }
    }
    // Storing releases too lets a control held at the start count on its next press.
    held_ = now;
}

} // namespace engine
