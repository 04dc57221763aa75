#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine {

// The stick-driven virtual mouse of a gamepad: a cursor position in screen pixels moved at cursorSpeed
// pixels per second of full stick deflection.
class VirtualMouseInput : public Component {
public:
    float cursorSpeed = 400.0f;
    glm::vec2 position{0.0f};
    glm::vec2 stick{0.0f}; // the stick's value this frame, -1..1 per axis

    void Update() override;
};

} // namespace engine
