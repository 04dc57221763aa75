#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <glm/glm.hpp>

namespace Hollowmark {
class GKCharacter;
}

namespace Hollowmark::Game {

class FPSInputControllerC;

// Feeds the player's movement and jump requests each frame: the input layer's move vector, or under touch input
// the on-screen stick's direction once the stick has been touched.
class FirstPersonController : public engine::Component {
public:
    bool _joyStickMoved = false; // set the first time the stick is touched, never cleared
    engine::Ref<GKCharacter> _character;
    engine::Ref<FPSInputControllerC> _inputController;

    // The vertical part of every movement request: 0 in no-clip mode, else 0.5.
    float YDefaultPosition() const;

    void OnJoystickMoved();
    void OnJoystickMoved(glm::vec2 direction);

    void Awake() override;
    void Update() override;
};

} // namespace Hollowmark::Game
