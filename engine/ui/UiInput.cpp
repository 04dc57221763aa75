/*
 * Turns one frame of device state into calls on an EventSystem: a single pointer call, SetPointer
 * or ClearPointer, then AddText and AddKey for the frame's events. It keeps no state between
 * calls, so what is held or typed comes from InputSystem each time.
 */
#include "engine/ui/UiInput.h"

#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

namespace {

// Writes key only when it returns true; both enter keys give UiKey::Return, and a code not listed
// is dropped by the caller.
bool KeyOf(int code, UiKey& key) {
    switch (code) {
    case KeyCode::Return:
    case KeyCode::KeypadEnter:
        key = UiKey::Return;
        return true;
    case KeyCode::Backspace:
        key = UiKey::Backspace;
        return true;
    case KeyCode::Delete:
        key = UiKey::Delete;
        return true;
    case KeyCode::LeftArrow:
        key = UiKey::Left;
        return true;
    case KeyCode::RightArrow:
        key = UiKey::Right;
        return true;
    case KeyCode::UpArrow:
        key = UiKey::Up;
        return true;
    case KeyCode::DownArrow:
        key = UiKey::Down;
        return true;
    case KeyCode::Home:
        key = UiKey::Home;
        return true;
    case KeyCode::End:
        key = UiKey::End;
        return true;
    case KeyCode::Escape:
        key = UiKey::Escape;
        return true;
    case KeyCode::Tab:
        key = UiKey::Tab;
        return true;
    default:
        return false;
    }
}

bool Down(const ButtonControl& b) {
    return b.held || b.WasPressedThisFrame();
}

} // namespace

void FeedFromInput(EventSystem& events) {
    const Touchscreen& touch = InputSystem::touchscreen();
    const Mouse& mouse = InputSystem::mouse();
    if (const Touch* finger = touch.primaryTouch()) {
        // On the frame the finger's phase is Ended, the pointer still goes to its position with
        // the button up, so the release lands where the finger lifted.
        events.SetPointer(finger->position, {finger->phase != TouchPhase::Ended, false, false});
    } else if (mouse.present) {
        events.SetPointer(mouse.position,
                          {Down(mouse.button(MouseButton::Left)), Down(mouse.button(MouseButton::Right)),
                           Down(mouse.button(MouseButton::Middle))},
                          mouse.scroll);
    } else {
        events.ClearPointer();
    }
    // Text and keys in the order they were typed.
    for (const InputEvent& e : InputSystem::frameEvents()) {
        // Unset until KeyOf returns true; the && below keeps AddKey from reading it otherwise.
        UiKey key;
        if (e.type == InputEventType::TextInput) {
            events.AddText(e.text);
        } else if (e.type == InputEventType::KeyDown && KeyOf(e.code, key)) {
            events.AddKey(key);
        }
    }
}

} // namespace engine::ui
