/*
 * Resolves control paths such as "Gamepad/leftStick" into a device, a kind and an index, and reads
 * the named control from InputSystem. Parse does the name search once; the read methods then
 * switch on the kind, which also decides what the index means. Device state is looked up at each
 * read, so a parsed control keeps no device pointer, and gamepad controls read as zero while there
 * is no gamepad.
 */
#include "engine/input/InputControl.h"

#include "engine/input/InputSystem.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

struct NamedControl {
    std::string_view name;
    InputControl::Kind kind;
    // Its meaning follows the kind: a button number, a GamepadButton or GamepadAxis value, or the
    // vector that ReadVector picks.
    int index;
};

using K = InputControl::Kind;

// The vector indices 0, 1 and 2 must agree with the choice in ReadVector, where anything other
// than 0 or 1 reads the scroll.
constexpr NamedControl kMouse[] = {
    {"leftButton", K::MouseButton, 0}, {"rightButton", K::MouseButton, 1},   {"middleButton", K::MouseButton, 2},
    {"backButton", K::MouseButton, 3}, {"forwardButton", K::MouseButton, 4}, {"position", K::MouseVector, 0},
    {"delta", K::MouseVector, 1},      {"scroll", K::MouseVector, 2},
};

// Names may hold a slash, as in "dpad/up", since Parse splits only at the first one. "dpad" alone
// is the whole pad as a vector.
constexpr NamedControl kGamepad[] = {
    {"buttonSouth", K::GamepadButton, static_cast<int>(GamepadButton::South)},
    {"buttonEast", K::GamepadButton, static_cast<int>(GamepadButton::East)},
    {"buttonWest", K::GamepadButton, static_cast<int>(GamepadButton::West)},
    {"buttonNorth", K::GamepadButton, static_cast<int>(GamepadButton::North)},
    {"select", K::GamepadButton, static_cast<int>(GamepadButton::Select)},
    {"start", K::GamepadButton, static_cast<int>(GamepadButton::Start)},
    {"leftStickPress", K::GamepadButton, static_cast<int>(GamepadButton::LeftStickPress)},
    {"rightStickPress", K::GamepadButton, static_cast<int>(GamepadButton::RightStickPress)},
    {"leftShoulder", K::GamepadButton, static_cast<int>(GamepadButton::LeftShoulder)},
    {"rightShoulder", K::GamepadButton, static_cast<int>(GamepadButton::RightShoulder)},
    {"dpad/up", K::GamepadButton, static_cast<int>(GamepadButton::DpadUp)},
    {"dpad/down", K::GamepadButton, static_cast<int>(GamepadButton::DpadDown)},
    {"dpad/left", K::GamepadButton, static_cast<int>(GamepadButton::DpadLeft)},
    {"dpad/right", K::GamepadButton, static_cast<int>(GamepadButton::DpadRight)},
    {"leftTrigger", K::GamepadTrigger, static_cast<int>(GamepadAxis::LeftTrigger)},
    {"rightTrigger", K::GamepadTrigger, static_cast<int>(GamepadAxis::RightTrigger)},
    {"leftStick", K::GamepadVector, 0},
    {"rightStick", K::GamepadVector, 1},
    {"dpad", K::GamepadVector, 2},
};

constexpr NamedControl kTouch[] = {
    {"press", K::TouchPress, 0},
    {"position", K::TouchVector, 0},
    {"delta", K::TouchVector, 1},
};

// Names must match exactly, including case. An unknown one gives the same default control that
// Parse returns for a path it cannot read.
template <size_t N> InputControl FindIn(const NamedControl (&table)[N], DeviceKind device, std::string_view name) {
    for (const auto& entry : table) {
        if (entry.name == name) {
            return {device, entry.kind, entry.index};
        }
    }
    return {};
}

} // namespace

InputControl InputControl::Parse(std::string_view path) {
    // "Gamepad/dpad/up" splits into the device "Gamepad" and the name "dpad/up".
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        return {};
    }
    const std::string_view device = path.substr(0, slash);
    const std::string_view name = path.substr(slash + 1);
    if (device == "Keyboard") {
        const int code = KeyCode::FromName(name);
        // A code of zero or less is taken as an unknown key name.
        return code > 0 ? InputControl{DeviceKind::Keyboard, Kind::Key, code} : InputControl{};
    }
    if (device == "Mouse") {
        return FindIn(kMouse, DeviceKind::Mouse, name);
    }
    if (device == "Gamepad") {
        return FindIn(kGamepad, DeviceKind::Gamepad, name);
    }
    if (device == "Touchscreen") {
        return FindIn(kTouch, DeviceKind::Touchscreen, name);
    }
    return {};
}

// Gives 0 or 1 for buttons, keys and touch, and the axis amount for triggers, which the caller
// compares with its own press point. Vector kinds read 0.
float InputControl::ReadButton() const {
    switch (kind) {
    case Kind::Key:
        return InputSystem::keyboard().IsPressed(index) ? 1.0f : 0.0f;
    case Kind::MouseButton:
        return InputSystem::mouse().button(index).held ? 1.0f : 0.0f;
    case Kind::GamepadButton:
        if (const Gamepad* pad = InputSystem::gamepad()) {
            return pad->button(static_cast<GamepadButton>(index)).held ? 1.0f : 0.0f;
        }
        return 0.0f;
    case Kind::GamepadTrigger:
        if (const Gamepad* pad = InputSystem::gamepad()) {
            return pad->axis(static_cast<GamepadAxis>(index));
        }
        return 0.0f;
    case Kind::TouchPress: {
        const Touch* touch = InputSystem::touchscreen().primaryTouch();
        // The primary touch can still be present in its Ended phase; it then counts as up.
        return touch && touch->phase != TouchPhase::Ended ? 1.0f : 0.0f;
    }
    default:
        return 0.0f;
    }
}

// Gives the control's edge state, which ReadButton leaves out. Null for triggers, touch and
// vectors, and for gamepad buttons while no gamepad is there, so callers must check.
const ButtonControl* InputControl::Button() const {
    switch (kind) {
    case Kind::Key:
        return &InputSystem::keyboard().key(index);
    case Kind::MouseButton:
        // as_const selects the const overload of button, as only reading is wanted here.
        return &std::as_const(InputSystem::mouse()).button(index);
    case Kind::GamepadButton:
        if (const Gamepad* pad = InputSystem::gamepad()) {
            return &pad->button(static_cast<GamepadButton>(index));
        }
        return nullptr;
    default:
        return nullptr;
    }
}

glm::vec2 InputControl::ReadVector() const {
    switch (kind) {
    case Kind::MouseVector: {
        const Mouse& mouse = InputSystem::mouse();
        return index == 0 ? mouse.position : index == 1 ? mouse.delta : mouse.scroll;
    }
    case Kind::GamepadVector:
        if (const Gamepad* pad = InputSystem::gamepad()) {
            // The sticks go through the dead zone; the directional pad is returned as it is.
            return index == 0   ? ApplyStickDeadZone(pad->leftStick())
                   : index == 1 ? ApplyStickDeadZone(pad->rightStick())
                                : pad->dpad();
        }
        return glm::vec2(0.0f);
    case Kind::TouchVector:
        if (const Touch* touch = InputSystem::touchscreen().primaryTouch()) {
            return index == 0 ? touch->position : touch->delta;
        }
        return glm::vec2(0.0f);
    default:
        return glm::vec2(0.0f);
    }
}

// Rescales the length between kMin and kMax to 0 to 1 and keeps the direction. (0.525, 0) gives
// (0.525 - 0.125) / 0.8 = 0.5, so (0.5, 0). Output grows from zero at the edge of the dead zone
// instead of jumping to 0.125.
glm::vec2 ApplyStickDeadZone(const glm::vec2& value) {
    constexpr float kMin = 0.125f;
    constexpr float kMax = 0.925f;
    const float length = glm::length(value);
    // Also keeps a zero-length value from reaching the division below.
    if (length < kMin) {
        return glm::vec2(0.0f);
    }
    // Lengths beyond kMax are capped, so the result is at most 1 long even where a stick's corner
    // reads longer.
    const float scaled = std::min((length - kMin) / (kMax - kMin), 1.0f);
    return value / length * scaled;
}

} // namespace engine
