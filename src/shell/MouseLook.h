#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace Hollowmark::Game {

// Turns the view from the look input and the gyroscope: one component per axis, the horizontal one on the
// player's body, the vertical one on the camera.
class MouseLook : public engine::Component {
public:
    enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 0.3f;
    float sensitivityY = 0.3f;
    float touchSensitivityX = 15.0f;
    float touchSensitivityY = 15.0f;
    float gamepadSensitivityX = 5.0f;
    float gamepadSensitivityY = 5.0f;
    float gyroscopeSensitivityX = 2.0f;
    float gyroscopeSensitivityY = 1.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    float _rotationY = 0.0f;
    engine::Transform* _transform = nullptr; // its own transform, taken when it starts

    float GetSensitivityX() const;
    float GetSensitivityY() const;

    void Start() override;
    void Update() override;
};

} // namespace Hollowmark::Game
