#pragma once

#include <glm/glm.hpp>

#include <string_view>

namespace engine {

struct ButtonControl;

enum class DeviceKind { None, Keyboard, Mouse, Gamepad, Touchscreen };

// One control of a device named by a path: "Keyboard/<key name>" (KeyCode::FromName), "Mouse/leftButton",
// "Mouse/rightButton", "Mouse/middleButton", "Mouse/backButton", "Mouse/forwardButton", "Mouse/position",
// "Mouse/delta", "Mouse/scroll", "Gamepad/buttonSouth", "Gamepad/buttonEast", "Gamepad/buttonWest",
// "Gamepad/buttonNorth", "Gamepad/select", "Gamepad/start", "Gamepad/leftStickPress", "Gamepad/rightStickPress",
// "Gamepad/leftShoulder", "Gamepad/rightShoulder", "Gamepad/dpad/up" (down, left, right), "Gamepad/leftTrigger",
// "Gamepad/rightTrigger", "Gamepad/leftStick", "Gamepad/rightStick", "Gamepad/dpad", "Touchscreen/press",
// "Touchscreen/position", "Touchscreen/delta" (the primary touch).
struct InputControl {
    enum class Kind {
        None,
        Key,
        MouseButton,
        MouseVector,
        GamepadButton,
        GamepadTrigger,
        GamepadVector,
        TouchPress,
        TouchVector
    };

    DeviceKind device = DeviceKind::None;
    Kind kind = Kind::None;
    int index = 0;

    // Kind::None for a path that names no control.
    static InputControl Parse(std::string_view path);
    bool valid() const { return kind != Kind::None; }
    bool isVector() const {
        return kind == Kind::MouseVector || kind == Kind::GamepadVector || kind == Kind::TouchVector;
    }

    // A button's value, 0..1; 0 for a vector control.
    float ReadButton() const;
    // The button's own state with its edges; null for controls without one (triggers, touch, vectors).
    const ButtonControl* Button() const;
    // A vector control's value (sticks after their dead zone); 0 for a button.
    glm::vec2 ReadVector() const;
};

// The dead zone of the sticks: below 0.125 reads 0, above 0.925 reads 1, rescaled between.
glm::vec2 ApplyStickDeadZone(const glm::vec2& value);

} // namespace engine
