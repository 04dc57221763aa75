#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <glm/glm.hpp>

#include <map>

namespace engine {
class InputAction;
class SceneObject;
} // namespace engine

namespace Hollowmark::Game {

// The one face through which game code reads input, by the engine's key-code numbers mapped to named actions.
// A scene component with a static face: every query is static.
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
    engine::Ref<engine::SceneObject> _virtualMouse; // the on-screen virtual cursor

    static InputType CurrentInputType() { return currentInputType_; }
    static bool IsTouchActive() { return currentInputType_ == InputType::Touch; }
    // The type of a reported control scheme: "Touch", "KeyboardMouse", "Gamepad" (exact); any other name keeps
    // the current type.
    static void ApplyControlScheme(std::string_view schemeName);
    // Raises OnInputTypeChanged only when the type changes.
    static void SetCurrentInputType(InputType type);

    static bool IsPressed(int keyCode);
    static bool OnKeyDown(int keyCode);
    static bool OnKeyUp(int keyCode);
    static bool EscapeKeyPressed();

    static glm::vec2 Move();
    static glm::vec2 Look();
    static glm::vec2 GyroVelocity();
    static glm::vec2 MousePosition();

    // Touch positions reported by the touch device; the last one is kept after the finger lifts.
    static void ReportTouch(const glm::vec2& screenPosition);

    void Awake() override;
    void OnDestroy() override;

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
