#include "shell/InputManager.h"

#include "core/GameModel.h"

#include "engine/core/Statics.h"
#include "engine/input/InputAction.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <utility>

namespace Hollowmark::Game {

InputManager* InputManager::_instance = nullptr;
engine::Event<InputManager::InputType> InputManager::OnInputTypeChanged;

const bool InputManager::registered_ = engine::Statics::Register([] {
    _instance = nullptr;
    OnInputTypeChanged.Clear();
    currentInputType_ = InputType::Touch;
    _actions.clear();
    _lastTouchPosition = glm::vec2(0.0f);
});

namespace {
// Key code to action name; the table is filled in this order.
const std::pair<int, const char*> kActionTable[] = {
    {32, "Jump"},
    {323, "LeftMouseClick"},
    {324, "RightMouseClick"},
    {325, "MiddleMouseClick"},
    {282, "F1"},
    {283, "F2"},
    {284, "F3"},
    {285, "F4"},
    {286, "F5"},
    {287, "F6"},
    {27, "Escape"},
    {113, "CastSpell"},
    {116, "TrackSkill"},
    {114, "FlyUp"},
    {118, "FlyDown"},
    {101, "ToggleMouseLook"},
};
} // namespace

void InputManager::Awake() {
    _instance = this;
    _moveAction = engine::InputActions::FindAction("Move");
    _lookAction = engine::InputActions::FindAction("Look");
    if (!_actions.empty()) {
        return;
    }
    for (const auto& [code, name] : kActionTable) {
        _actions[code] = engine::InputActions::FindAction(name);
    }
    for (int digit = 0; digit <= 9; ++digit) {
        _actions[48 + digit] = engine::InputActions::FindAction(std::to_string(digit));
    }
}

void InputManager::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
    }
    OnInputTypeChanged.Clear();
}

void InputManager::ApplyControlScheme(std::string_view schemeName) {
    if (schemeName == TouchSchemeName) {
        SetCurrentInputType(InputType::Touch);
    } else if (schemeName == KeyboardMouseSchemeName) {
        SetCurrentInputType(InputType::KeyboardMouse);
    } else if (schemeName == GamepadSchemeName) {
        SetCurrentInputType(InputType::Gamepad);
    }
}

void InputManager::SetCurrentInputType(InputType type) {
    if (type == currentInputType_) {
        return;
    }
    currentInputType_ = type;
    OnInputTypeChanged.Invoke(type);
}

engine::InputAction* InputManager::ActionOf(int keyCode) {
    auto it = _actions.find(keyCode);
    return it == _actions.end() ? nullptr : it->second;
}

bool InputManager::IsPressed(int keyCode) {
    auto* action = ActionOf(keyCode);
    return action && action->IsPressed();
}

bool InputManager::OnKeyDown(int keyCode) {
    auto* action = ActionOf(keyCode);
    return action && action->WasPressedThisFrame();
}

bool InputManager::OnKeyUp(int keyCode) {
    auto* action = ActionOf(keyCode);
    return action && action->WasReleasedThisFrame();
}

// The keyboard device's own Escape key does not join in yet.
bool InputManager::EscapeKeyPressed() {
    return OnKeyDown(27);
}

glm::vec2 InputManager::Move() {
    return _instance && _instance->_moveAction ? _instance->_moveAction->ReadValue() : glm::vec2(0.0f);
}

// Under touch input the look vector comes from the touch-look drag area, which does not exist
// yet, so touch gives no look.
glm::vec2 InputManager::Look() {
    if (IsTouchActive()) {
        return glm::vec2(0.0f);
    }
    return _instance && _instance->_lookAction ? _instance->_lookAction->ReadValue() : glm::vec2(0.0f);
}

// No gyroscope device exists on the desktop yet; with the setting off it gives nothing in any case.
glm::vec2 InputManager::GyroVelocity() {
    return glm::vec2(0.0f);
}

void InputManager::ReportTouch(const glm::vec2& screenPosition) {
    _lastTouchPosition = screenPosition;
}

glm::vec2 InputManager::MousePosition() {
    switch (currentInputType_) {
    case InputType::Touch:
        return _lastTouchPosition;
    case InputType::Gamepad:
        if (_instance && _instance->_virtualMouse) {
            const glm::vec3 p = _instance->_virtualMouse->transform().position();
            return {p.x, p.y};
        }
        return glm::vec2(0.0f);
    case InputType::KeyboardMouse:
        return glm::vec2(0.0f); // no mouse device yet
    }
    return glm::vec2(0.0f);
}

} // namespace Hollowmark::Game
