/*
 * Moves a pointer by the gamepad stick each frame, clamps it to the screen and writes it to the
 * transform, whose z is kept.
 */
#include "engine/input/VirtualMouseInput.h"

#include "engine/core/Time.h"
#include "engine/input/InputControl.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

const ButtonControl& VirtualMouseInput::leftButton() const {
    // Gives callers a valid reference when there is no gamepad.
    static const ButtonControl none;
    const Gamepad* pad = InputSystem::gamepad();
    return pad ? pad->button(GamepadButton::South) : none;
}

void VirtualMouseInput::Update() {
    if (const Gamepad* pad = InputSystem::gamepad()) {
        stick = ApplyStickDeadZone(pad->leftStick());
    }
    // Full deflection at speed 400 for 0.02 s moves 8 pixels; unscaled time ignores the game's
    // time scale.
    position += stick * cursorSpeed * Time::unscaledDeltaTime;
    position.x = std::clamp(position.x, 0.0f, static_cast<float>(Screen::width));
    position.y = std::clamp(position.y, 0.0f, static_cast<float>(Screen::height));
    const glm::vec3 p = transform().position();
    transform().position({position.x, position.y, p.z});
}

} // namespace engine
