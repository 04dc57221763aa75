#pragma once

#include "core/GKEBase.h"

#include <glm/glm.hpp>

namespace Hollowmark {

// Base of every HUD element with behaviour: keeps its anchored position as of its last update.
class GuiBase : public GKEBase {
public:
    glm::vec3 anchorPos{0.0f}; // z always 0

    void Start() override {}
    // With a layout rectangle, anchorPos becomes its anchored position. Overrides call it first.
    void Update() override;
};

} // namespace Hollowmark
