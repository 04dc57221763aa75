#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class SceneObject;

// Source triangles of a navigation surface in world space, each with the area it gives the surface.
struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;   // three per triangle
    std::vector<uint8_t> areas; // one per triangle, 0 to 15
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};

    int triangleCount() const { return static_cast<int>(areas.size()); }
    bool empty() const { return areas.empty(); }
    void Clear();
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, uint8_t area);
    // The same triangles raised by `lift`.
    void Append(const NavGeometry& other, float lift = 0.0f);
};

// Adds the triangles of every mesh on `root` and below it whose object lies on a layer of `layerMask`, in world
// space. Inactive objects give nothing. This is the one place that knows how level meshes are stored.
void GatherLayerTriangles(const SceneObject& root, uint32_t layerMask, uint8_t area, NavGeometry& out);

} // namespace engine
