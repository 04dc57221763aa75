/*
 * Reads the scheme from the input system, and falls back to the project-wide actions when none are
 * assigned.
 */
#include "engine/input/PlayerInput.h"

#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"

namespace engine {

const std::string& PlayerInput::currentControlScheme() const {
    return InputSystem::currentControlScheme();
}

InputActionAsset& PlayerInput::actionAsset() const {
    return actions ? *actions : InputActions::asset();
}

} // namespace engine
