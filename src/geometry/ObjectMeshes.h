#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace Hollowmark {

// The vertex and triangle tables of the objects drawn as generated meshes. Vertices are in world units around
// the object's origin, y up, y 0 at its base. Triangle lists are kept as stored: the model classes hand them out
// reversed (Reversed), which turns every triangle to face outwards under the clockwise front-face rule.
class ObjectMeshes {
public:
    enum Shape {
        Arrow,
        Barrel,
        Bed,
        BoulderLarge,
        BoulderMedium,
        BoulderSmall,
        Chest,
        Bench,
        Table,
        Beam,
        Chair,
        NightStand,
        Shelf,
        Grave,
        LargeDarkstoneGem,
        MoonGate,
        Shrine,
        Painting,
        ShapeCount
    };

    struct MeshTable {
        std::vector<glm::vec3> vertices;
        std::vector<std::vector<int>> triangles; // one stored list per sub-mesh
    };

    // The tables of a shape, built once.
    static const MeshTable& Get(Shape shape);
    // The list with the order of all its indices reversed.
    static std::vector<int> Reversed(const std::vector<int>& list);
};

} // namespace Hollowmark
