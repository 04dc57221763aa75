/*
 * Turns look and gyroscope input into rotation of the component's own transform, once per Update.
 * In MouseX mode the input is added to the transform as a relative yaw; in the other modes it
 * builds up a clamped pitch in _rotationY, which is then written as an absolute angle. Sensitivity
 * follows the active input device, while the gyroscope has its own factors and invert settings
 * from the current GameModel.
 */
#include "shell/MouseLook.h"

#include "core/GameModel.h"
#include "shell/InputManager.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Hollowmark::Game {

float MouseLook::GetSensitivityX() const {
    // Touch is tested first, so it wins even when the current input type is Gamepad.
    if (InputManager::IsTouchActive()) {
        return touchSensitivityX;
    }
    return InputManager::CurrentInputType() == InputManager::InputType::Gamepad ? gamepadSensitivityX : sensitivityX;
}

float MouseLook::GetSensitivityY() const {
    if (InputManager::IsTouchActive()) {
        return touchSensitivityY;
    }
    return InputManager::CurrentInputType() == InputManager::InputType::Gamepad ? gamepadSensitivityY : sensitivityY;
}

void MouseLook::Start() {
    _transform = &transform();
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        // Or-ing keeps constraints already set; the freeze stops physics from turning the body
        // against the look input.
        body->constraints = body->constraints | engine::RigidbodyConstraints::FreezeRotation;
    }
}

// Each frame's look value is applied as it comes, not scaled by the frame time.
void MouseLook::Update() {
    if (!_transform) {
        _transform = &transform();
    }
    const GameModel& model = GameModel::CurrentModel();
    const glm::vec2 look = InputManager::Look();
    const glm::vec2 gyro = InputManager::GyroVelocity();
    if (axes == RotationAxes::MouseX) {
        float turn = GetSensitivityX() * look.x;
        _transform->Rotate({0.0f, model.InvertXAxis ? -turn : turn, 0.0f});
        if (model.EnableGyroscope) {
            float gyroTurn = gyroscopeSensitivityX * gyro.x;
            _transform->Rotate({0.0f, model.InvertGyroXAxis ? -gyroTurn : gyroTurn, 0.0f});
        }
        return;
    }
    const float tilt = GetSensitivityY() * look.y;
    _rotationY += model.InvertYAxis ? -tilt : tilt;
    if (model.EnableGyroscope) {
        const float gyroTilt = gyroscopeSensitivityY * gyro.y;
        _rotationY += model.InvertGyroYAxis ? -gyroTilt : gyroTilt;
    }
    // With the default limits, 55 plus a tilt of 10 is stored as 60, not 65, so looking back down
    // responds at once.
    _rotationY = std::clamp(_rotationY, minimumY, maximumY);
    // The sign flips, so a _rotationY of 60 becomes an x angle of -60. Yaw is kept and roll is
    // forced to zero.
    _transform->localEulerAngles({-_rotationY, _transform->localEulerAngles().y, 0.0f});
}

} // namespace Hollowmark::Game
