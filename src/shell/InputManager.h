#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

namespace engine {
class InputAction;
class InputActionAsset;
class PlayerInput;
class SceneObject;
} // namespace engine

namespace Hollowmark::Game {

class GameobjectEventsProvider;
class TouchCamera;

// The one face through which game code reads input: key queries by the engine's key-code numbers answered by
// named actions (so rebinding and other devices answer too), the move and look vectors, the gyroscope's turn
// rate and the pointer for the input type in use. A scene component with a static face.
class InputManager : public engine::Component {
public:
    enum class InputType { KeyboardMouse = 0, Gamepad = 1, Touch = 2 };

    static constexpr int FakeMouseButtonId = 2980;
    static constexpr int LeftMouseButtonId = 0;
    static constexpr int RightMouseButtonId = 1;
    static constexpr const char* TouchSchemeName = "Touch";
    static constexpr const char* KeyboardMouseSchemeName = "KeyboardMouse";
    static constexpr const char* GamepadSchemeName = "Gamepad";
    static constexpr float TimeForEmulateRightMouseBtnClicks = 0.5f;

    static InputManager* _instance;
    static engine::Event<InputType> OnInputTypeChanged;

    // Scene references.
    engine::Ref<TouchCamera> _touchCamera;                       // the touch-look drag area
    engine::Ref<GameobjectEventsProvider> _keyRebindListener;    // on the key-rebinding overlay
    engine::Ref<engine::PlayerInput> _playerInput;               // reports the control scheme in use
    engine::InputActionAsset* _playerInputActionAsset = nullptr; // whose overrides ResetAllOverrides removes
    engine::Ref<engine::SceneObject> _virtualMouse;              // the on-screen virtual cursor (screen pixels)

    static InputType CurrentInputType() { return currentInputType_; }
    static bool IsTouchActive() { return currentInputType_ == InputType::Touch; }
    // The type of a reported control scheme: "Touch", "KeyboardMouse", "Gamepad" (exact); any other name keeps
    // the current type.
    static void ApplyControlScheme(std::string_view schemeName);
    // Raises OnInputTypeChanged only when the type changes, after the type has taken the new value.
    static void SetCurrentInputType(InputType type);

    static bool IsPressed(int keyCode);
    static bool OnKeyDown(int keyCode);
    static bool OnKeyUp(int keyCode);
    // The "Escape" action, or else the keyboard's own Escape key, pressed this frame.
    static bool EscapeKeyPressed();

    static glm::vec2 Move();
    static glm::vec2 Look();
    static glm::vec2 GyroVelocity();
    // Screen pixels, origin bottom-left.
    static glm::vec2 MousePosition();

    // A touch position from elsewhere than the touch screen (it becomes the last touch).
    static void ReportTouch(const glm::vec2& screenPosition);

    // Removes every binding override of the instance's action set.
    static void ResetAllOverrides();

    // Subscriptions to the key-rebind listener: true while a key is being rebound, false when the overlay
    // closes. Without an instance or a listener the request is dropped (token 0).
    using RebindHandler = std::function<void(bool)>;
    static uint64_t AddOnKeyRebindStarted(RebindHandler handler);
    static void RemoveOnKeyRebindStarted(uint64_t token);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The key code of each row of the action table and the name of its action, in table order.
    struct ActionRow {
        int keyCode;
        const char* actionName;
    };
    static const std::array<ActionRow, 26>& ActionTable();

private:
    static engine::InputAction* ActionOf(int keyCode);
    static const bool registered_;

    static inline InputType currentInputType_ = InputType::Touch;
    static inline std::map<int, engine::InputAction*> _actions;
    static inline glm::vec2 _lastTouchPosition{0.0f};

    engine::InputAction* _moveAction = nullptr;
    engine::InputAction* _lookAction = nullptr;
};

} // namespace Hollowmark::Game
