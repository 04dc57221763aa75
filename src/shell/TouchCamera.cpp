/*
 * Turns the movement of one tracked touch into CurrentTouchDelta, divided by _smoothness: 10
 * pixels at 5 give 2.
 */
#include "shell/TouchCamera.h"

#include "shell/InputManager.h"

#include "engine/ui/Image.h"

namespace Hollowmark::Game {

void TouchCamera::OnPointerDown(int pointerId, glm::vec2 delta) {
    if (_pointerId < 0) {
        _pointerId = pointerId;
        CurrentTouchDelta = delta / _smoothness;
    }
}

// A second finger does not disturb the look.
void TouchCamera::OnDrag(int pointerId, glm::vec2 delta) {
    // With no pointer tracked, a drag is adopted, such as a finger still down after the tracked
    // one lifted.
    if (_pointerId == DefaultPointerId) {
        _pointerId = pointerId;
    }
    if (pointerId == _pointerId) {
        CurrentTouchDelta = delta / _smoothness;
    }
}

void TouchCamera::OnPointerUp(int pointerId) {
    if (pointerId == _pointerId) {
        _pointerId = DefaultPointerId;
        CurrentTouchDelta = glm::vec2(0.0f);
    }
}

void TouchCamera::Update() {
    if (area) {
        area->raycastTarget = InputManager::IsTouchActive();
    }
}

void TouchCamera::LateUpdate() {
    // With the flag set, a delta is gone after this step, so readers must take it earlier in the
    // frame.
    if (_resetOnLateUpdate) {
        CurrentTouchDelta = glm::vec2(0.0f);
    }
}

} // namespace Hollowmark::Game
