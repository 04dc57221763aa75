#pragma once

#include "engine/input/InputDevices.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine {

// The gamepad's virtual mouse: a cursor in screen pixels (origin bottom-left) moved by the current gamepad's
// left stick at cursorSpeed pixels per second of full deflection, kept on the screen, with the south button as
// its left button. The cursor's object follows it, so its transform position reads as the pointer.
class VirtualMouseInput : public Component {
public:
    float cursorSpeed = 400.0f;
    glm::vec2 position{0.0f};
    // The stick's value this frame (-1..1 per axis): the gamepad's left stick when a gamepad is there, else what
    // was set here.
    glm::vec2 stick{0.0f};

    // The current gamepad's south button; never pressed without a gamepad.
    const ButtonControl& leftButton() const;

    void Update() override;
};

} // namespace engine
