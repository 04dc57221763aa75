#pragma once

#include <glm/glm.hpp>

#include <vector>

// Exact ray tests against solid shapes in their own frame. The ray is origin + t * direction with a unit
// direction and 0 <= t <= maxDistance; a ray that starts inside a shape does not meet it.
namespace engine::raytests {

struct Hit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
};

bool Box(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& halfExtents, float maxDistance,
         Hit& hit);
bool Sphere(const glm::vec3& origin, const glm::vec3& direction, float radius, float maxDistance, Hit& hit);
// A capsule whose segment runs from -halfSegment to +halfSegment along the given axis (0 x, 1 y, 2 z).
bool Capsule(const glm::vec3& origin, const glm::vec3& direction, float halfSegment, float radius, int axis,
             float maxDistance, Hit& hit);
// A convex solid given as planes (xyz unit normal pointing out, w offset): inside where dot(n, p) <= w.
bool ConvexPlanes(const glm::vec3& origin, const glm::vec3& direction, const std::vector<glm::vec4>& planes,
                  float maxDistance, Hit& hit);

} // namespace engine::raytests
