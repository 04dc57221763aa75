#pragma once

#include "engine/input/InputControl.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where an action reads a physical control: a control path ("Keyboard/q", "Gamepad/leftStick"), the control
// scheme it belongs to, and the path that rebinding put in its place. A binding with a part (up, down, left,
// right) is one direction of a two-axis value made from buttons.
struct InputBinding {
    enum class Part { None, Up, Down, Left, Right };

    std::string path;
    std::string groups;       // the control scheme's name
    std::string overridePath; // "" when not rebound
    Part part = Part::None;

    const std::string& effectivePath() const { return overridePath.empty() ? path : overridePath; }

    // Parsed from effectivePath when it changes.
    InputControl control;
    std::string parsedPath;
};

// A named action of the input system: a button with its press and release edges, and a two-axis value.
// Input arrives between frames (before the clock advances), so an edge belongs to the next frame that runs.
class InputAction {
public:
    enum class Type { Button, Value };

    explicit InputAction(std::string name, Type type = Type::Button) : name_(std::move(name)), type_(type) {}

    const std::string& name() const { return name_; }
    Type type() const { return type_; }
    void type(Type value) { type_ = value; }

    bool IsPressed() const { return pressed_; }
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;
    glm::vec2 ReadValue() const { return value_; }

    // Fed by the bindings of the devices (and by tests and on-screen controls).
    void Press();
    void Release();
    void SetValue(const glm::vec2& value) { value_ = value; }

    // Returns the binding's index.
    size_t AddBinding(std::string path, std::string groups = "");
    // Four bindings, one per direction; their sum (at most 1 long) is one value of the action.
    void AddCompositeBinding(const std::string& up, const std::string& down, const std::string& left,
                             const std::string& right, const std::string& groups = "");
    const std::vector<InputBinding>& bindings() const { return bindings_; }
    void ApplyBindingOverride(size_t index, std::string path);
    void RemoveBindingOverride(size_t index);
    void RemoveAllBindingOverrides();

    // Reads the devices through the bindings; a change of the bound buttons presses or releases the action, so
    // presses from elsewhere stand until the bound controls change.
    void Evaluate();

private:
    std::string name_;
    Type type_;
    bool pressed_ = false;
    bool boundDown_ = false;
    int pressedFrame_ = -1;
    int releasedFrame_ = -1;
    glm::vec2 value_{0.0f};
    std::vector<InputBinding> bindings_;
};

// A control scheme: a name and the kinds of device whose input selects it.
struct ControlScheme {
    std::string name;
    std::vector<DeviceKind> devices;
};

// A set of actions with their control schemes and binding overrides.
class InputActionAsset {
public:
    InputAction* FindAction(std::string_view name) const; // null when the set has no such action
    // The action of that name, made when the set does not hold it yet.
    InputAction& Add(std::string_view name, InputAction::Type type = InputAction::Type::Button);
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }

    void AddControlScheme(ControlScheme scheme);
    const std::vector<ControlScheme>& controlSchemes() const { return schemes_; }
    // The first scheme that lists the device kind; null for none.
    const ControlScheme* SchemeOf(DeviceKind device) const;

    void RemoveAllBindingOverrides();
    // {"bindings":[{"action":..., "index":..., "path":...}]}, one entry per rebound binding.
    std::string SaveBindingOverridesAsJson() const;
    // Replaces every override with those of the text. Entries naming no binding are skipped; text that is not
    // such a document changes nothing and gives false.
    bool LoadBindingOverridesFromJson(std::string_view json);

    void Evaluate();
    // Every action released and cleared, bindings and schemes dropped; the actions themselves stay.
    void Reset();

private:
    std::vector<std::unique_ptr<InputAction>> actions_;
    std::vector<ControlScheme> schemes_;
};

// The project-wide action set. Actions live as long as the process (they are reset with the statics).
class InputActions {
public:
    static InputActionAsset& asset();
    static InputAction* FindAction(std::string_view name) { return asset().FindAction(name); }
    static InputAction& Add(std::string_view name, InputAction::Type type = InputAction::Type::Button) {
        return asset().Add(name, type);
    }
    static void ResetStates() { asset().Reset(); }
};

} // namespace engine
