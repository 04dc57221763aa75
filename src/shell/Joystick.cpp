/*
 * Sets the stick's range from the knob's width once, at start, and raises its event at each press.
 */
#include "shell/Joystick.h"

#include "engine/ui/OnScreenStick.h"
#include "engine/ui/RectTransform.h"

namespace Hollowmark::Game {

void Joystick::Start() {
    if (_joystick && _joystickKnob) {
        _joystick->movementRange = _joystickKnob->sizeDelta().x;
    }
}

void Joystick::OnPointerDown(engine::ui::PointerEventData&) {
    OnJoystickStartedToMove.Invoke();
}

} // namespace Hollowmark::Game
