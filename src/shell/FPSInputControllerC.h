#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class CharacterMotor;
}

namespace Hollowmark {
class GKCharacter;
}

namespace Hollowmark::Game {

// Turns a movement request in the player's own frame into the character motor's wanted velocity, or, in
// no-clip mode, moves the player object directly.
class FPSInputControllerC : public engine::Component {
public:
    engine::Ref<engine::CharacterMotor> cmotor;
    engine::Ref<GKCharacter> _gkCharacter;

    // x sideways, y up, z forwards: scaled to the player's MoveSpeed, inputs shorter than 1 quadratically slower.
    void MoveCharacter(glm::vec3 directionVector);
    void Jump(bool jump);

    // The request as MoveCharacter scales it, before it turns into world space.
    static glm::vec3 ScaledMove(const glm::vec3& v, float moveSpeed);

    void Start() override;
};

} // namespace Hollowmark::Game
