/*
 * Builds InputEvent values, with one factory for each shape of input, by filling a default event
 * with the fields its type uses. Fields left at their defaults are the ones a JSON recording can
 * omit. The frame stays at -1, which tells InputSystem::Queue to stamp both frame and time.
 */
#include "engine/input/InputEvent.h"

namespace engine {

InputEvent InputEvent::Key(int keyCode, bool down, bool repeat) {
    InputEvent e;
    e.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
    e.code = keyCode;
    e.repeat = repeat;
    return e;
}

InputEvent InputEvent::MouseMove(const glm::vec2& position, const glm::vec2& delta) {
    InputEvent e;
    e.type = InputEventType::MouseMove;
    e.position = position;
    e.delta = delta;
    return e;
}

InputEvent InputEvent::MouseButton(int button, bool down, const glm::vec2& position) {
    InputEvent e;
    e.type = down ? InputEventType::MouseButtonDown : InputEventType::MouseButtonUp;
    e.code = button;
    e.position = position;
    return e;
}

// Steps share the delta field with pointer motion, so a reader must check the type before using
// it.
InputEvent InputEvent::MouseWheel(const glm::vec2& steps) {
    InputEvent e;
    e.type = InputEventType::MouseWheel;
    e.delta = steps;
    return e;
}

InputEvent InputEvent::Text(std::string utf8) {
    InputEvent e;
    e.type = InputEventType::TextInput;
    e.text = std::move(utf8);
    return e;
}

// The type is stored unchecked: callers pass TouchDown, TouchMove or TouchUp, and delta matters
// only for TouchMove.
InputEvent InputEvent::Touch(InputEventType phase, int finger, const glm::vec2& position, const glm::vec2& delta) {
    InputEvent e;
    e.type = phase;
    e.code = finger;
    e.position = position;
    e.delta = delta;
    return e;
}

InputEvent InputEvent::GamepadButton(int device, int button, bool down) {
    InputEvent e;
    e.type = down ? InputEventType::GamepadButtonDown : InputEventType::GamepadButtonUp;
    e.device = device;
    e.code = button;
    return e;
}

InputEvent InputEvent::GamepadAxis(int device, int axis, float value) {
    InputEvent e;
    e.type = InputEventType::GamepadAxis;
    e.device = device;
    e.code = axis;
    e.value = value;
    return e;
}

// Serves the added and removed types; of these, only GamepadAdded has its name read when applied.
InputEvent InputEvent::Device(InputEventType type, int device, std::string name) {
    InputEvent e;
    e.type = type;
    e.device = device;
    e.text = std::move(name);
    return e;
}

InputEvent InputEvent::Gyro(const glm::vec3& angularVelocity) {
    InputEvent e;
    e.type = InputEventType::GyroSample;
    e.vector = angularVelocity;
    return e;
}

} // namespace engine
