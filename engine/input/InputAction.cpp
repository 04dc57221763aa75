#include "engine/input/InputAction.h"

#include "engine/core/Statics.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
std::vector<std::unique_ptr<InputAction>>& Actions() {
    static std::vector<std::unique_ptr<InputAction>> actions;
    return actions;
}
const bool registered = Statics::Register([] { InputActions::ResetStates(); });
} // namespace

bool InputAction::WasPressedThisFrame() const {
    return pressedFrame_ == Time::frameCount;
}
bool InputAction::WasReleasedThisFrame() const {
    return releasedFrame_ == Time::frameCount;
}

void InputAction::Press() {
    if (!pressed_) {
        pressed_ = true;
        pressedFrame_ = Time::frameCount + 1;
    }
}

void InputAction::Release() {
    if (pressed_) {
        pressed_ = false;
        releasedFrame_ = Time::frameCount + 1;
    }
}

InputAction* InputActions::FindAction(std::string_view name) {
    for (auto& action : Actions()) {
        if (action->name() == name) {
            return action.get();
        }
    }
    return nullptr;
}

InputAction& InputActions::Add(std::string_view name) {
    if (auto* found = FindAction(name)) {
        return *found;
    }
    Actions().push_back(std::make_unique<InputAction>(std::string(name)));
    return *Actions().back();
}

void InputActions::ResetStates() {
    for (auto& action : Actions()) {
        *action = InputAction(action->name());
    }
}

} // namespace engine
