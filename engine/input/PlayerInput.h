#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace engine {

class InputActionAsset;

// A player's seat at the input system: it reports the control scheme in use, the one whose devices gave input
// last (switching as soon as another scheme's device is used); "" before any input.
class PlayerInput : public Component {
public:
    InputActionAsset* actions = nullptr; // the project-wide set when left null

    const std::string& currentControlScheme() const;
    InputActionAsset& actionAsset() const;
};

} // namespace engine
