#pragma once

#include "core/GKEBase.h"

#include <glm/glm.hpp>

namespace Hollowmark {

// Base of every HUD element with behaviour.
class GuiBase : public GKEBase {
public:
    glm::vec3 anchorPos{0.0f}; // the anchored position as of the last update (no layout rectangles yet)
};

} // namespace Hollowmark
