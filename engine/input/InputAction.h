#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A named action of the input system: a button with its press and release edges, and a two-axis value.
// Input arrives between frames (before the clock advances), so an edge belongs to the next frame that runs.
class InputAction {
public:
    explicit InputAction(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    bool IsPressed() const { return pressed_; }
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;
    glm::vec2 ReadValue() const { return value_; }

    // Fed by the bindings of the devices (and by tests).
    void Press();
    void Release();
    void SetValue(const glm::vec2& value) { value_ = value; }

private:
    std::string name_;
    bool pressed_ = false;
    int pressedFrame_ = -1;
    int releasedFrame_ = -1;
    glm::vec2 value_{0.0f};
};

// The project-wide action set. Actions live as long as the process (their state is reset with the statics).
class InputActions {
public:
    static InputAction* FindAction(std::string_view name); // null when the set has no such action
    // The action of that name, made when the set does not hold it yet.
    static InputAction& Add(std::string_view name);
    // Every action released, edges and values cleared.
    static void ResetStates();
};

} // namespace engine
