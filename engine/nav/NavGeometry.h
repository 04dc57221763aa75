#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class SceneObject;

// Solid ground under the triangle (a, b, c) down to `bottom`, in world space: a column per build cell whose
// centre the triangle covers, its top walked as a floor when the triangle is flat enough. Cheaper to build than
// the faces of a solid, and with no hollow inside it.
struct NavColumn {
    glm::vec3 a{0.0f}, b{0.0f}, c{0.0f};
    float bottom = 0.0f;
    uint8_t area = 0; // 0 to 15
};

// Source triangles and columns of a navigation surface in world space, each with the area it gives the surface.
struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;   // three per triangle
    std::vector<uint8_t> areas; // one per triangle, 0 to 15
    std::vector<NavColumn> columns;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};

    int triangleCount() const { return static_cast<int>(areas.size()); }
    bool empty() const { return areas.empty() && columns.empty(); }
    void Clear();
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, uint8_t area);
    void AddColumn(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, float bottom, uint8_t area);
    // The same triangles and columns raised by `lift`.
    void Append(const NavGeometry& other, float lift = 0.0f);
};

// Adds the triangles of every mesh on `root` and below it whose object lies on a layer of `layerMask`, in world
// space. Inactive objects give nothing. This is the one place that knows how level meshes are stored.
void GatherLayerTriangles(const SceneObject& root, uint32_t layerMask, uint8_t area, NavGeometry& out);
// The same meshes taken as closed solids standing on their lowest point: a column under each face that looks up,
// reaching down to the lowest vertex of its mesh, in place of all its faces. A mesh with no face looking up gives
// its triangles. For pieces that are boxes and wedges over the ground, not for hollow shapes or overhangs.
void GatherLayerColumns(const SceneObject& root, uint32_t layerMask, uint8_t area, NavGeometry& out);

} // namespace engine
