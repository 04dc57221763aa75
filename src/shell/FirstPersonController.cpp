/*
 * Passes movement and jump input to the FPSInputControllerC on the same object. Without touch,
 * Update sends a movement request each frame; under touch, the stick's direction callback sends
 * it, and the callback without arguments must have come first.
 */
#include "shell/FirstPersonController.h"

#include "player/GKCharacter.h"
#include "shell/FPSInputControllerC.h"
#include "shell/InputManager.h"
#include "shell/ScreenControlsManager.h"

#include "engine/scene/SceneObject.h"

namespace Hollowmark::Game {

namespace {
constexpr int kSpace = 32;
}

void FirstPersonController::Awake() {
    _character = GetComponent<GKCharacter>();
    _inputController = GetComponent<FPSInputControllerC>();
}

float FirstPersonController::YDefaultPosition() const {
    // In no-clip mode the request moves the object directly, so a vertical part of 0.5 would make
    // it climb with no input.
    return _character && _character->NoClipEnabled() ? 0.0f : 0.5f;
}

void FirstPersonController::OnJoystickMoved() {
    _joyStickMoved = true;
}

void FirstPersonController::OnJoystickMoved(glm::vec2 direction) {
    if (_joyStickMoved && InputManager::IsTouchActive() && _inputController) {
        _inputController->MoveCharacter({direction.x, YDefaultPosition(), direction.y});
    }
}

// Under touch input the stick's own events are the only source of movement.
void FirstPersonController::Update() {
    if (!_inputController) {
        return;
    }
    if (!InputManager::IsTouchActive()) {
        // Sent even when the vector is zero, so the motor does not keep the previous sideways or
        // forward direction.
        const glm::vec2 m = InputManager::Move();
        _inputController->MoveCharacter({m.x, YDefaultPosition(), m.y});
    }
    _inputController->Jump(InputManager::IsPressed(kSpace) || ScreenControlsManager::IsKeyPressed(kSpace));
}

} // namespace Hollowmark::Game
