#pragma once

#include <glm/vec2.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Material;
class SceneObject;
} // namespace engine

namespace Hollowmark {

class TileInfo;

// The mesh of one level piece while it is put together: four vertices per face (three for a lone triangle), one
// triangle list and one material per sub-mesh, and the normals of each face as it is written. Build turns it into
// the piece's scene object. Every builder writes into one scratch store that keeps its storage between pieces and
// levels, so one builder at a time.
class TileMeshBuilder {
public:
    TileMeshBuilder();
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
    static glm::vec3 At(Corner c, float X, float Y, float z);

    void Reserve(int faces);
    static int VisibleFaces(const TileInfo& t);
    int subMeshCount() const { return static_cast<int>(s_.counts.size()); }

    // A face of four vertices drawn as the two triangles (0, 1, 2) and (0, 2, 3).
    void AddQuad(const std::array<glm::vec3, 4>& v, const std::array<glm::vec2, 4>& uv,
                 const std::shared_ptr<engine::Material>& material);
    // A face of four vertices drawn as one triangle over three of them.
    void AddQuadTriangle(const std::array<glm::vec3, 4>& v, const std::array<glm::vec2, 4>& uv,
                         const std::shared_ptr<engine::Material>& material, const std::array<uint32_t, 3>& triangle);
    void AddTriangle(const std::array<glm::vec3, 3>& v, const std::array<glm::vec2, 3>& uv,
                     const std::shared_ptr<engine::Material>& material);

    // The visible faces of t, in face-index order, shaped by `box`. The top face takes `topMaterial` when given.
    // A side face (east, west, north or south) alone, with the material of its side.
    void AddSide(const Box& box, int face, const TileInfo& t);
    void AddBox(const Box& box, const TileInfo& t, const std::shared_ptr<engine::Material>* topMaterial = nullptr);

    // The scene object: named, a child of `parent` at world `position` with no rotation of its own, drawing the
    // faces written so far as an engine::StaticPiece (a range of its cell's shared buffers, one sub-mesh and
    // material per face) and, when collision is on, colliding with them through a mesh collider on that range.
    // The layer is set by `tile`'s terrain (with its contact component) or, without a tile, "MapMesh".
    // A piece that moves or changes is destroyed and built again.
    engine::SceneObject& Build(engine::SceneObject& parent, std::string name, glm::vec3 position, const TileInfo* tile);

private:
    // A stream that a face grows by its whole size at once and then fills in place: no check per value.
    template <typename T>
    struct Stream {
        std::vector<T> storage; // its size is the capacity
        size_t count = 0;

        T* Grow(size_t n) {
            if (count + n > storage.size()) {
                storage.resize(std::max(2 * storage.size(), count + n + 64));
            }
            T* out = storage.data() + count;
            count += n;
            return out;
        }
        void Reserve(size_t n) {
            if (n > storage.size()) {
                storage.resize(n);
            }
        }
        size_t size() const { return count; }
        bool empty() const { return count == 0; }
        void clear() { count = 0; }
        operator std::span<const T>() const { return {storage.data(), count}; }
    };
    struct Scratch {
        Stream<glm::vec3> vertices;
        Stream<glm::vec3> normals;
        Stream<glm::vec2> uvs;
        Stream<uint32_t> indices;
        Stream<uint32_t> counts;     // indices per sub-mesh
        Stream<uint16_t> materialOf; // by sub-mesh: its place in `materials`
        // The piece's materials, each once: a level's faces share a few, and copying a shared pointer per face
        // would cost two atomic counts each.
        std::vector<std::shared_ptr<engine::Material>> materials;
        // The last anchor's local-to-world matrix and its inverse: a level's pieces share one anchor.
        glm::mat4 parentWorld{0.0f};
        glm::mat4 parentInverse{0.0f};
    };
    static Scratch& SharedScratch();
    // One face: its vertices and their uvs, and its triangles over them (indices from 0).
    template <size_t N>
    void AddFace(const std::array<glm::vec3, N>& v, const std::array<glm::vec2, N>& uv,
                 const std::shared_ptr<engine::Material>& material, std::initializer_list<uint32_t> triangles);
    uint16_t MaterialPlace(const std::shared_ptr<engine::Material>& material);

    Scratch& s_;
};

} // namespace Hollowmark
