/*
 * Scales a movement request and hands it to the character motor, or shifts the transform itself in
 * no-clip mode; jump requests go straight to the motor.
 */
#include "shell/FPSInputControllerC.h"

#include "player/GKCharacter.h"

#include "engine/core/Time.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Hollowmark::Game {

// At Start: the player's motor is added after its input components.
void FPSInputControllerC::Start() {
    cmotor = GetComponent<engine::CharacterMotor>();
    _gkCharacter = GetComponent<GKCharacter>();
}

glm::vec3 FPSInputControllerC::ScaledMove(const glm::vec3& v, float moveSpeed) {
    // A vector this short is returned as it is, because dividing by its length could divide by
    // zero.
    if (glm::dot(v, v) < 1e-10f) {
        return v;
    }
    const float length = glm::length(v);
    const float share = std::min(length, 1.0f);
    // With moveSpeed 4, an input of length 0.5 gives speed 4 * 0.25 = 1, while length 2 is held to
    // a share of 1 and gives 4.
    return v / length * moveSpeed * share * share;
}

void FPSInputControllerC::MoveCharacter(glm::vec3 directionVector) {
    const float moveSpeed = _gkCharacter ? _gkCharacter->MoveSpeed : 1.0f;
    const glm::vec3 v = ScaledMove(directionVector, moveSpeed);
    if (_gkCharacter && _gkCharacter->NoClipEnabled()) {
        transform().Translate(v * engine::Time::deltaTime * 3.0f);
        return;
    }
    if (cmotor) {
        cmotor->inputMoveDirection = transform().rotation() * v;
    }
}

void FPSInputControllerC::Jump(bool jump) {
    if (cmotor) {
        cmotor->inputJump = jump;
    }
}

} // namespace Hollowmark::Game
