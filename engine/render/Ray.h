#pragma once

#include <glm/vec3.hpp>

namespace engine {

// A half line; direction is unit length when made by the camera helpers.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
