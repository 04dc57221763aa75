#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {
class Material;
class SceneObject;
class StaticPiece;
} // namespace engine

namespace Hollowmark {

class TileInfo;

// One level piece while it is put together: made as a scene object at once, named, a child of `parent` at world
// `position` with no rotation of its own, its layer set by `tile`'s terrain (with its contact) or, without a tile,
// "MapMesh". It draws as an engine::StaticPiece (a range of its cell's shared buffers): each face is written straight
// into the cell as it is added, four vertices per face (three for a lone triangle), one sub-mesh and material per face
// and the normals of the face. Build ends the piece and, when collision is on, gives it a mesh collider on its range.
// One builder at a time; a piece that moves or changes is destroyed and built again.
class TileMeshBuilder {
public:
    // `faces`: about how many faces will be added (room is made for them).
    TileMeshBuilder(engine::SceneObject& parent, std::string name, glm::vec3 position, const TileInfo* tile, int faces);
    ~TileMeshBuilder();
    TileMeshBuilder(const TileMeshBuilder&) = delete;
    TileMeshBuilder& operator=(const TileMeshBuilder&) = delete;

    // Corners of a tile or run in the anchor's frame.
    enum Corner { SW, NW, NE, SE };

    // A box over a tile or run. Heights are in units. The top and bottom faces are given by the heights at their
    // corners and the order in which their vertices run (that order decides where the quad folds); each side
    // face by its four heights and the V of its bottom and top edge.
    struct Side {
        float bottom0 = 0, top0 = 0, top1 = 0, bottom1 = 0; // at the face's first corner, then its second
        float vBottom = 0, vTop = 0;
    };
    struct Box {
        float X = -1.2f, Y = 1.2f;  // the far corner: -1.2 x DimX, 1.2 x DimY
        float dimX = 1, dimY = 1;   // texture repeats across the top, bottom and sides
        std::array<float, 4> top{}; // by corner
        std::array<float, 4> bottom{};
        std::array<Corner, 4> topOrder{SW, NW, NE, SE};
        std::array<Corner, 4> bottomOrder{NW, SW, SE, NE};
        std::array<Side, 6> sides{}; // by face index; entries of the top and bottom faces are unused
        // When set, the top face is this one triangle over positions of its four vertices.
        const std::array<uint32_t, 3>* topTriangle = nullptr;
    };

    // A flat box from height B to T with side V from vB - o to vT - o, o being each side's ceiling offset.
    static Box FlatBox(const TileInfo& t, float B, float T, float vB, float vT);
    static glm::vec3 At(Corner c, float X, float Y, float z) {
        return {c == SW || c == NW ? 0.0f : X, c == NW || c == NE ? Y : 0.0f, z};
    }

    static int VisibleFaces(const TileInfo& t);
    int subMeshCount() const;

    // A face of four vertices drawn as the two triangles (0, 1, 2) and (0, 2, 3); `flat` when they lie in one plane.
    void AddQuad(const std::array<glm::vec3, 4>& v, const std::array<glm::vec2, 4>& uv,
                 const std::shared_ptr<engine::Material>& material, bool flat = false);
    void AddTriangle(const std::array<glm::vec3, 3>& v, const std::array<glm::vec2, 3>& uv,
                     const std::shared_ptr<engine::Material>& material);

    // The visible faces of t, in face-index order, shaped by `box`. The top face takes `topMaterial` when given.
    void AddBox(const Box& box, const TileInfo& t, const std::shared_ptr<engine::Material>* topMaterial = nullptr);
    // An upright face across the box from corner `from` to `to` shaped by `wall` (U 0 to box.dimX), with the wall
    // material of the tile itself, then those of the box's side faces `sides` (east, west, north or south) that t
    // shows, each with the material of its side: a diagonal's wall.
    void AddWall(const Box& box, Corner from, Corner to, const Side& wall, std::span<const int> sides,
                 const TileInfo& t);

    // Ends the piece (and adds its collider): the scene object.
    engine::SceneObject& Build();

private:
    // The last anchor's local-to-world matrix and its inverse: a level's pieces share one anchor.
    struct Frame {
        glm::mat4 parentWorld{0.0f};
        glm::mat4 parentInverse{0.0f};
    };
    static Frame& SharedFrame();

    engine::SceneObject& object_;
    engine::StaticPiece& piece_;
};

} // namespace Hollowmark
