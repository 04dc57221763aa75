#pragma once

#include "engine/input/KeyCode.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

namespace engine {

// A button's state with its edges. Input arrives between frames (before the clock advances), so an edge belongs
// to the next frame that runs.
struct ButtonControl {
    bool held = false;
    int pressedFrame = -1;
    int releasedFrame = -1;

    bool IsPressed() const { return held; }
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;
    // Edges of input delivered but not yet seen by a frame (the frame loop's input stage).
    bool PressedForNextFrame() const;
    bool ReleasedForNextFrame() const;
    void Set(bool down);
};

class Keyboard {
public:
    bool present = false;

    bool IsPressed(int keyCode) const { return Valid(keyCode) && keys_[keyCode].held; }
    bool WasPressedThisFrame(int keyCode) const { return Valid(keyCode) && keys_[keyCode].WasPressedThisFrame(); }
    bool WasReleasedThisFrame(int keyCode) const { return Valid(keyCode) && keys_[keyCode].WasReleasedThisFrame(); }
    bool anyKeyPressed() const; // some key went down this frame
    const ButtonControl& key(int keyCode) const;

    void Set(int keyCode, bool down);
    void ReleaseAll();

private:
    static bool Valid(int keyCode) { return keyCode > 0 && keyCode < KeyCode::Count; }
    std::array<ButtonControl, KeyCode::Count> keys_{};
    int lastPressFrame_ = -1;
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2, Back = 3, Forward = 4, Count = 5 };

class Mouse {
public:
    bool present = false;
    glm::vec2 position{0.0f}; // pixels, origin bottom-left, y up
    glm::vec2 delta{0.0f};    // motion this frame, pixels, y up
    glm::vec2 scroll{0.0f};   // wheel steps this frame

    const ButtonControl& button(MouseButton which) const { return buttons_[static_cast<int>(which)]; }
    const ButtonControl& button(int which) const;
    ButtonControl& button(int which);

private:
    std::array<ButtonControl, static_cast<int>(MouseButton::Count)> buttons_{};
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};      // pixels, origin bottom-left
    glm::vec2 startPosition{0.0f}; // where it began
    glm::vec2 delta{0.0f};         // motion this frame
    int beganFrame = -1;
};

// The fingers on the screen in the order they came down. A lifted finger stays one frame with phase Ended.
class Touchscreen {
public:
    bool present = false;

    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* primaryTouch() const { return touches_.empty() ? nullptr : &touches_.front(); }
    const Touch* Find(int finger) const;

    void BeginFrame();
    void Down(int finger, const glm::vec2& position);
    void Move(int finger, const glm::vec2& position, const glm::vec2& delta);
    void Up(int finger, const glm::vec2& position);
    void Clear() { touches_.clear(); }

private:
    Touch* FindMutable(int finger);
    std::vector<Touch> touches_;
};

// The controls of SDL's game-controller layout, in its order.
enum class GamepadButton {
    South,
    East,
    West,
    North,
    Select,
    Guide,
    Start,
    LeftStickPress,
    RightStickPress,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

class Gamepad {
public:
    int id = 0;
    std::string name;

    const ButtonControl& button(GamepadButton which) const { return buttons_[static_cast<int>(which)]; }
    ButtonControl& button(int which);
    float axis(GamepadAxis which) const { return axes_[static_cast<int>(which)]; }
    void axis(int which, float value);
    glm::vec2 leftStick() const { return {axis(GamepadAxis::LeftX), axis(GamepadAxis::LeftY)}; }
    glm::vec2 rightStick() const { return {axis(GamepadAxis::RightX), axis(GamepadAxis::RightY)}; }
    glm::vec2 dpad() const;

private:
    std::array<ButtonControl, static_cast<int>(GamepadButton::Count)> buttons_{};
    std::array<float, static_cast<int>(GamepadAxis::Count)> axes_{};
};

// A turn-rate sensor (a phone's, or a gamepad's). Reads zero while disabled or absent.
class Gyroscope {
public:
    bool present = false;
    bool enabled = false; // asked for; a sensor that arrives later starts enabled
    glm::vec3 angularVelocity() const { return enabled && present ? angularVelocity_ : glm::vec3(0.0f); }
    void Sample(const glm::vec3& value) { angularVelocity_ = value; }

private:
    glm::vec3 angularVelocity_{0.0f};
};

} // namespace engine
