#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// Triangles for a mesh collider: three indices per triangle into positions, in the mesh's own winding. A
// triangle's front is the side its (v1 - v0) x (v2 - v0) normal points to; ray casts hit front faces only.
struct CollisionMesh {
    std::vector<glm::vec3> positions;
    std::vector<uint32_t> indices;

    size_t triangleCount() const { return indices.size() / 3; }
};

} // namespace engine
