/*
 * Holds the state changes behind the device classes: setters store what has arrived, and queries
 * compare stored frame numbers with the frame clock. Input is delivered before the clock advances,
 * so edges are stamped with Time::frameCount + 1 and match the "this frame" queries once that
 * frame runs. An edge needs no clearing, because its stamp stops matching as the clock moves on.
 * Touches carry a phase instead, which BeginFrame must settle before the frame's new touch input
 * is applied.
 */
#include "engine/input/InputDevices.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

bool ButtonControl::WasPressedThisFrame() const {
    return pressedFrame == Time::frameCount;
}

bool ButtonControl::WasReleasedThisFrame() const {
    return releasedFrame == Time::frameCount;
}

bool ButtonControl::PressedForNextFrame() const {
    return pressedFrame == Time::frameCount + 1;
}

bool ButtonControl::ReleasedForNextFrame() const {
    return releasedFrame == Time::frameCount + 1;
}

// An unchanged state leaves the stamps alone, so key repeats make no new edge. A press and release
// delivered together at frame 10 both stamp 11: frame 11 sees both edges although held is already
// false.
void ButtonControl::Set(bool down) {
    if (down == held) {
        return;
    }
    held = down;
    (down ? pressedFrame : releasedFrame) = Time::frameCount + 1;
}

bool Keyboard::anyKeyPressed() const {
    return lastPressFrame_ == Time::frameCount;
}

const ButtonControl& Keyboard::key(int keyCode) const {
    static const ButtonControl none;
    return Valid(keyCode) ? keys_[keyCode] : none;
}

void Keyboard::Set(int keyCode, bool down) {
    if (!Valid(keyCode)) {
        return;
    }
    keys_[keyCode].Set(down);
    if (down) {
        lastPressFrame_ = Time::frameCount + 1;
    }
}

void Keyboard::ReleaseAll() {
    for (auto& key : keys_) {
        key.Set(false);
    }
}

const ButtonControl& Mouse::button(int which) const {
    static const ButtonControl none;
    return which >= 0 && which < static_cast<int>(MouseButton::Count) ? buttons_[which] : none;
}

ButtonControl& Mouse::button(int which) {
    static ButtonControl scratch;
    if (which >= 0 && which < static_cast<int>(MouseButton::Count)) {
        return buttons_[which];
    }
    // Wiped on each bad index, so a write through an earlier reference does not show up later.
    scratch = {};
    return scratch;
}

const Touch* Touchscreen::Find(int finger) const {
    for (const auto& touch : touches_) {
        // Ended entries are skipped because a finger id can come down again while its lifted touch
        // is still listed.
        if (touch.finger == finger && touch.phase != TouchPhase::Ended) {
            return &touch;
        }
    }
    return nullptr;
}

Touch* Touchscreen::FindMutable(int finger) {
    return const_cast<Touch*>(Find(finger));
}

void Touchscreen::BeginFrame() {
    // Ended touches go here rather than in Up, so one frame can still see the lift.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = glm::vec2(0.0f);
    }
}

void Touchscreen::Down(int finger, const glm::vec2& position) {
    if (Touch* touch = FindMutable(finger)) { // a lost lift: the finger starts over
        touch->phase = TouchPhase::Ended;
    }
    Touch touch;
    touch.finger = finger;
    touch.position = touch.startPosition = position;
    touch.beganFrame = Time::frameCount + 1;
    touches_.push_back(touch);
}

void Touchscreen::Move(int finger, const glm::vec2& position, const glm::vec2& delta) {
    if (Touch* touch = FindMutable(finger)) {
        touch->position = position;
        touch->delta += delta;
        // A touch that begins in this same batch stays Began, or the frame would miss its start.
        // Down at frame 10 stamps 11, so a Move before frame 11 changes only position and delta.
        if (touch->phase != TouchPhase::Began || touch->beganFrame != Time::frameCount + 1) {
            touch->phase = TouchPhase::Moved;
        }
    }
}

void Touchscreen::Up(int finger, const glm::vec2& position) {
    if (Touch* touch = FindMutable(finger)) {
        touch->position = position;
        touch->phase = TouchPhase::Ended;
    }
}

ButtonControl& Gamepad::button(int which) {
    static ButtonControl scratch;
    if (which >= 0 && which < static_cast<int>(GamepadButton::Count)) {
        return buttons_[which];
    }
    scratch = {};
    return scratch;
}

void Gamepad::axis(int which, float value) {
    if (which >= 0 && which < static_cast<int>(GamepadAxis::Count)) {
        // The triggers come last in GamepadAxis, so one comparison separates them: -0.2 becomes 0
        // on a trigger but stays -0.2 on a stick.
        const bool trigger = which >= static_cast<int>(GamepadAxis::LeftTrigger);
        axes_[which] = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
    }
}

glm::vec2 Gamepad::dpad() const {
    // Opposite directions cancel to 0, and a diagonal gives (1, 1), which is not normalised.
    const auto on = [this](GamepadButton b) { return button(b).held ? 1.0f : 0.0f; };
    return {on(GamepadButton::DpadRight) - on(GamepadButton::DpadLeft),
            on(GamepadButton::DpadUp) - on(GamepadButton::DpadDown)};
}

} // namespace engine
