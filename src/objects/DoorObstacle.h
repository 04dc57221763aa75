#pragma once

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace Hollowmark {

// The box a door blocks on the navigation surfaces, in the door's own frame, while enabled. The nav layer has
// no obstacle of its own yet: this records the shape and state for it and carves nothing by itself.
class DoorObstacle : public engine::Component {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};
};

} // namespace Hollowmark
