/*
 * Fills the shared input action asset with the control schemes, the Move and Look values, the
 * button table and ten digit actions. The schemes go in first, and each binding is tagged with the
 * name of one of them. Every step checks what is already there before it adds, so schemes or
 * bindings that it finds stay as they are.
 */
#include "shell/GameInputActions.h"

#include "shell/InputManager.h"

#include "engine/input/InputAction.h"

#include <string>

namespace Hollowmark::Game {

namespace {

struct ButtonBindings {
    const char* action;
    // Control paths have the form device/control. Each row needs a path here, since this one is
    // bound without a check for an empty string.
    const char* keyboardMouse;
    const char* gamepad; // "" when the gamepad has none
};

constexpr ButtonBindings kButtons[] = {
    {"Jump", "Keyboard/space", "Gamepad/buttonSouth"},
    {"LeftMouseClick", "Mouse/leftButton", "Gamepad/rightTrigger"},
    {"RightMouseClick", "Mouse/rightButton", "Gamepad/leftTrigger"},
    {"MiddleMouseClick", "Mouse/middleButton", ""},
    {"F1", "Keyboard/f1", "Gamepad/start"},
    {"F2", "Keyboard/f2", "Gamepad/dpad/up"},
    {"F3", "Keyboard/f3", "Gamepad/dpad/right"},
    {"F4", "Keyboard/f4", "Gamepad/dpad/down"},
    {"F5", "Keyboard/f5", "Gamepad/dpad/left"},
    {"F6", "Keyboard/f6", "Gamepad/buttonWest"},
    {"Escape", "Keyboard/escape", "Gamepad/buttonEast"},
    {"CastSpell", "Keyboard/q", "Gamepad/buttonNorth"},
    {"TrackSkill", "Keyboard/t", "Gamepad/select"},
    {"FlyUp", "Keyboard/r", "Gamepad/rightShoulder"},
    {"FlyDown", "Keyboard/v", "Gamepad/leftShoulder"},
    {"ToggleMouseLook", "Keyboard/e", "Gamepad/rightStickPress"},
};

} // namespace

void AddGameInputActions() {
    using engine::DeviceKind;
    using Type = engine::InputAction::Type;
    engine::InputActionAsset& set = engine::InputActions::asset();
    const std::string keyboardMouse = InputManager::KeyboardMouseSchemeName;
    const std::string gamepad = InputManager::GamepadSchemeName;
    if (set.controlSchemes().empty()) {
        set.AddControlScheme({keyboardMouse, {DeviceKind::Keyboard, DeviceKind::Mouse}});
        set.AddControlScheme({gamepad, {DeviceKind::Gamepad}});
        set.AddControlScheme({InputManager::TouchSchemeName, {DeviceKind::Touchscreen}});
    }

    engine::InputAction& move = set.Add("Move", Type::Value);
    if (move.bindings().empty()) {
        // The four keys are given in the order up, down, left, right. The arrow keys form a second
        // composite, so both sets drive the same action.
        move.AddCompositeBinding("Keyboard/w", "Keyboard/s", "Keyboard/a", "Keyboard/d", keyboardMouse);
        move.AddCompositeBinding("Keyboard/upArrow", "Keyboard/downArrow", "Keyboard/leftArrow", "Keyboard/rightArrow",
                                 keyboardMouse);
        move.AddBinding("Gamepad/leftStick", gamepad);
    }
    engine::InputAction& look = set.Add("Look", Type::Value);
    if (look.bindings().empty()) {
        look.AddBinding("Mouse/delta", keyboardMouse);
        look.AddBinding("Gamepad/rightStick", gamepad);
    }
    for (const auto& row : kButtons) {
        engine::InputAction& action = set.Add(row.action);
        if (action.bindings().empty()) {
            action.AddBinding(row.keyboardMouse, keyboardMouse);
            // Tests the first character, so an empty string such as the one for MiddleMouseClick
            // adds no gamepad binding.
            if (*row.gamepad) {
                action.AddBinding(row.gamepad, gamepad);
            }
        }
    }
    // The digit is both the action's name and the last part of its path: 7 gives the action "7" on
    // Keyboard/7. These actions get no gamepad binding.
    for (int digit = 0; digit <= 9; ++digit) {
        const std::string name = std::to_string(digit);
        engine::InputAction& action = set.Add(name);
        if (action.bindings().empty()) {
            action.AddBinding("Keyboard/" + name, keyboardMouse);
        }
    }
}

} // namespace Hollowmark::Game
