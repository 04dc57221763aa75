#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace Hollowmark::Game {

// The touch-look drag area; this one only holds the look vector that its owner sets, it tracks no touches yet.
class TouchCamera : public engine::Component {
public:
    glm::vec2 CurrentTouchDelta{0.0f};
};

} // namespace Hollowmark::Game
