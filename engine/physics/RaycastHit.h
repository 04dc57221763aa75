#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// What a ray cast met. The collider pointer holds for the current frame only.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    int triangleIndex = -1; // the hit triangle of a non-convex mesh collider, else -1

    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

} // namespace engine
