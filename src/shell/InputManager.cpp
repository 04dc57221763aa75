/*
 * Answers the game's input queries from named actions and from the devices. Awake looks the
 * actions up, Update follows the control scheme that the player input reports, and the resulting
 * input type decides where Look and MousePosition get their values. The key map, the input type
 * and the last touch are static, so key queries work without an instance, while the move and look
 * actions belong to the instance.
 */
#include "shell/InputManager.h"

#include "core/GameModel.h"
#include "shell/GameobjectEventsProvider.h"
#include "shell/TouchCamera.h"

#include "engine/core/Statics.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark::Game {

InputManager* InputManager::_instance = nullptr;
engine::Event<InputManager::InputType> InputManager::OnInputTypeChanged;

// Emptying the map matters most: Awake fills it only when it is empty, so old action pointers
// would otherwise stay in use.
const bool InputManager::registered_ = engine::Statics::Register([] {
    _instance = nullptr;
    OnInputTypeChanged.Clear();
    currentInputType_ = InputType::Touch;
    _actions.clear();
    _lastTouchPosition = glm::vec2(0.0f);
});

// Ties key codes to actions: OnKeyDown(32) asks "Jump", whichever device is bound to it. The size
// 26 must follow the rows, since too few rows still compile and leave entries with code 0 and a
// null name.
const std::array<InputManager::ActionRow, 26>& InputManager::ActionTable() {
    static const std::array<ActionRow, 26> table = {{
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
        {48, "0"},
        {49, "1"},
        {50, "2"},
        {51, "3"},
        {52, "4"},
        {53, "5"},
        {54, "6"},
        {55, "7"},
        {56, "8"},
        {57, "9"},
    }};
    return table;
}

void InputManager::Awake() {
    _instance = this;
    // Extended touch support needs no switch: the touch screen always keeps its list of touches.
    engine::InputSystem::EnableGyroscope(true);
    _moveAction = engine::InputActions::FindAction("Move");
    _lookAction = engine::InputActions::FindAction("Look");
    // The map outlives the instance, so a later Awake reuses it. The actions must therefore exist
    // before the first Awake.
    if (!_actions.empty()) {
        return;
    }
    for (const auto& row : ActionTable()) {
        _actions.emplace(row.keyCode, engine::InputActions::FindAction(row.actionName));
    }
}

void InputManager::Update() {
    // Polled each frame; without a player input the type stays as it was last set.
    if (_playerInput) {
        ApplyControlScheme(_playerInput->currentControlScheme());
    }
}

void InputManager::OnDestroy() {
    // Another instance may have taken over in its Awake by now, and its pointer must stay.
    if (_instance == this) {
        _instance = nullptr;
    }
    OnInputTypeChanged.Clear();
    engine::InputSystem::EnableGyroscope(false);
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
    // The type starts as Touch, so a first report of the "Touch" scheme raises no event.
    if (type == currentInputType_) {
        return;
    }
    currentInputType_ = type;
    OnInputTypeChanged.Invoke(type);
}

engine::InputAction* InputManager::ActionOf(int keyCode) {
    auto it = _actions.find(keyCode);
    // Null for a code outside the table; the three key queries then answer false.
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

bool InputManager::EscapeKeyPressed() {
    if (OnKeyDown(engine::KeyCode::Escape)) {
        return true;
    }
    // Reads the device itself, so Escape also works while the map is still empty, before the first
    // Awake.
    const engine::Keyboard& keyboard = engine::InputSystem::keyboard();
    return keyboard.present && keyboard.WasPressedThisFrame(engine::KeyCode::Escape);
}

glm::vec2 InputManager::Move() {
    return _instance && _instance->_moveAction ? _instance->_moveAction->ReadValue() : glm::vec2(0.0f);
}

glm::vec2 InputManager::Look() {
    if (!_instance) {
        return glm::vec2(0.0f);
    }
    // In touch mode the look action is not read at all; without a drag area the result is zero.
    if (IsTouchActive()) {
        return _instance->_touchCamera ? _instance->_touchCamera->CurrentTouchDelta : glm::vec2(0.0f);
    }
    return _instance->_lookAction ? _instance->_lookAction->ReadValue() : glm::vec2(0.0f);
}

glm::vec2 InputManager::GyroVelocity() {
    const engine::Gyroscope& gyroscope = engine::InputSystem::gyroscope();
    if (!gyroscope.present || !GameModel::CurrentModel().EnableGyroscope) {
        return glm::vec2(0.0f);
    }
    const glm::vec3 rate = gyroscope.angularVelocity();
    // The turn about y becomes the first component with its sign flipped, the turn about x the
    // second: a rate of (0.2, 0.5, 0) gives (-0.5, 0.2).
    return {-rate.y, rate.x};
}

void InputManager::ReportTouch(const glm::vec2& screenPosition) {
    _lastTouchPosition = screenPosition;
}

glm::vec2 InputManager::MousePosition() {
    switch (currentInputType_) {
    case InputType::KeyboardMouse:
        return engine::InputSystem::mouse().position;
    case InputType::Touch:
        // With no finger down the last position stands: after a touch at (100, 50) is lifted, the
        // answer is still (100, 50). A position from ReportTouch likewise holds only until the
        // next primary touch.
        if (const engine::Touch* touch = engine::InputSystem::touchscreen().primaryTouch()) {
            _lastTouchPosition = touch->position;
        }
        return _lastTouchPosition;
    case InputType::Gamepad:
        if (_instance && _instance->_virtualMouse) {
            const glm::vec3 p = _instance->_virtualMouse->transform().position();
            return {p.x, p.y};
        }
        return glm::vec2(0.0f);
    }
    // Reached only by a value outside the enum.
    return glm::vec2(0.0f);
}

void InputManager::ResetAllOverrides() {
    if (_instance && _instance->_playerInputActionAsset) {
        _instance->_playerInputActionAsset->RemoveAllBindingOverrides();
    }
}

uint64_t InputManager::AddOnKeyRebindStarted(RebindHandler handler) {
    if (!_instance || !_instance->_keyRebindListener) {
        return 0;
    }
    // The token belongs to this listener's event, and RemoveOnKeyRebindStarted asks whichever
    // listener is set at its own call. GamepadRebindView therefore forwards to an existing
    // listener instead of replacing it.
    return _instance->_keyRebindListener->OnEnableEvent.Add(std::move(handler));
}

void InputManager::RemoveOnKeyRebindStarted(uint64_t token) {
    if (_instance && _instance->_keyRebindListener) {
        _instance->_keyRebindListener->OnEnableEvent.Remove(token);
    }
}

} // namespace Hollowmark::Game
