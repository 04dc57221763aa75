#pragma once

#include <glm/glm.hpp>

#include <string>

namespace engine {

enum class InputEventType : unsigned char {
    KeyDown,           // code: key code; repeat: held-key repeat
    KeyUp,             // code: key code
    MouseMove,         // position: pointer (pixels, bottom-left origin); delta: motion in pixels, y up
    MouseButtonDown,   // code: 0 left, 1 right, 2 middle, 3 back, 4 forward; position
    MouseButtonUp,     // the same
    MouseWheel,        // delta: scroll steps, x right, y up
    TextInput,         // text: UTF-8 typed text
    TouchDown,         // code: finger id; position (pixels, bottom-left origin)
    TouchMove,         // code: finger id; position, delta
    TouchUp,           // code: finger id; position
    GamepadAdded,      // device: gamepad id; text: its name
    GamepadRemoved,    // device
    GamepadButtonDown, // device; code: GamepadButton
    GamepadButtonUp,   // device; code: GamepadButton
    GamepadAxis,       // device; code: GamepadAxis; value: -1..1 (sticks y up), 0..1 (triggers)
    GyroAdded,         // device: the sensor's id
    GyroRemoved,       // device
    GyroSample,        // vector: angular velocity in radians per second about x, y and z
    KeyboardAdded,
    MouseAdded,
};

// One input happening. `frame` is the frame that first sees it; the queue stamps it when it is given none.
struct InputEvent {
    InputEventType type = InputEventType::KeyDown;
    int frame = -1;
    double time = 0.0; // real seconds since start-up when it was queued
    int code = 0;
    int device = 0;
    bool repeat = false;
    float value = 0.0f;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec3 vector{0.0f};
    std::string text;

    static InputEvent Key(int keyCode, bool down, bool repeat = false);
    static InputEvent MouseMove(const glm::vec2& position, const glm::vec2& delta);
    static InputEvent MouseButton(int button, bool down, const glm::vec2& position);
    static InputEvent MouseWheel(const glm::vec2& steps);
    static InputEvent Text(std::string utf8);
    static InputEvent Touch(InputEventType phase, int finger, const glm::vec2& position,
                            const glm::vec2& delta = glm::vec2(0.0f));
    static InputEvent GamepadButton(int device, int button, bool down);
    static InputEvent GamepadAxis(int device, int axis, float value);
    static InputEvent Device(InputEventType type, int device = 0, std::string name = "");
    static InputEvent Gyro(const glm::vec3& angularVelocity);

    bool operator==(const InputEvent&) const = default;
};

} // namespace engine
