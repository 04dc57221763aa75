#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class Material;
struct StaticPieceCell;

// Static geometry that owns no mesh: a range of the shared vertex and triangle buffers of its cell of the world
// (8 by 8 tiles), written once in world space, drawn with the cell's other pieces through one mesh, and collided
// with through a MeshCollider that reads the same range. Thousands of pieces (a level's) so cost no allocation
// each and no merge before their first frame. A piece that moves or changes is destroyed and built again; its
// layer and whether it is enabled are read whenever its cell's draws are rebuilt (the first frame after a piece
// of the cell came, went, or was enabled or disabled).
class StaticPiece : public Component {
public:
    StaticPiece() = default;
    // A copy (a cloned object) is a piece with nothing written.
    StaticPiece(const StaticPiece& other) : Component(other) {}
    StaticPiece& operator=(const StaticPiece&) = delete;
    ~StaticPiece() override;

    // The mesh as its builder gave it, in the object's own frame: sub-mesh k is the next counts[k] indices, drawn
    // with materials[k]. Written into the cell at the object's position through its current local-to-world matrix.
    // Refuses (logs, returns false) a second write, indices that are not whole triangles or lie past the vertices.
    bool Write(std::span<const glm::vec3> vertices, std::span<const glm::vec3> normals, std::span<const glm::vec2> uvs,
               std::span<const uint32_t> indices, std::span<const uint32_t> counts,
               std::span<const std::shared_ptr<Material>> materials);
    // The same with each material given once: sub-mesh k draws with palette[materialOf[k]] (none past its end).
    bool Write(std::span<const glm::vec3> vertices, std::span<const glm::vec3> normals, std::span<const glm::vec2> uvs,
               std::span<const uint32_t> indices, std::span<const uint32_t> counts,
               std::span<const uint16_t> materialOf, std::span<const std::shared_ptr<Material>> palette);
    // The same with the palette's materials held by their owners (a builder's material tables), so that writing
    // a piece copies no shared pointer that the cell has already.
    bool Write(std::span<const glm::vec3> vertices, std::span<const glm::vec3> normals, std::span<const glm::vec2> uvs,
               std::span<const uint32_t> indices, std::span<const uint32_t> counts,
               std::span<const uint16_t> materialOf, std::span<const std::shared_ptr<Material>* const> palette);

    // Written face by face instead, straight into the cell in world space: what a level's builder does. Open starts
    // the piece at its object's current place (room for about `vertices` of its own, a hint); each face is
    // given in the object's frame, becomes a sub-mesh of its own with its material, and gets the area-weighted
    // normals of its own triangles; Close ends the piece. One piece of the world is open at a time: Open refuses
    // (logs, returns false) a piece written before or while another is open, and so does Write meanwhile. A face
    // of a piece that is not open is dropped (logged).
    bool Open(size_t vertices = 0);
    // Four vertices drawn as the triangles (0, 1, 2) and (0, 2, 3). `flat`: they lie in one plane, so every vertex
    // takes the face's normal.
    void AddQuad(const std::array<glm::vec3, 4>& v, const std::array<glm::vec2, 4>& uv,
                 const std::shared_ptr<Material>& material, bool flat = false);
    // Three vertices drawn as the triangle (0, 1, 2): AddFace's lone triangle.
    void AddTriangle(const std::array<glm::vec3, 3>& v, const std::array<glm::vec2, 3>& uv,
                     const std::shared_ptr<Material>& material);
    // Quads over the corners of a box, each written as AddQuad writes the quad of its four vertices: vertex i at
    // corner corners[corner[i]] (x, y) and height z[i]. A null material is none. A level's box in one call.
    struct BoxQuad {
        std::array<uint8_t, 4> corner;
        std::array<float, 4> z;
        std::array<glm::vec2, 4> uv;
        const std::shared_ptr<Material>* material;
        bool flat;
    };
    void AddBoxQuads(const std::array<glm::vec2, 4>& corners, std::span<const BoxQuad> quads);
    // Up to kMaxFaceVertices vertices with their uvs, drawn as `triangles` over them (indices from 0). A face whose
    // counts do not match or whose triangles are not whole or lie past its vertices is dropped (logged).
    static constexpr size_t kMaxFaceVertices = 16;
    void AddFace(std::span<const glm::vec3> v, std::span<const glm::vec2> uv, std::span<const uint32_t> triangles,
                 const std::shared_ptr<Material>& material);
    void Close();

    // Room made at once for about this many more vertices and triangles in the cell at a world position: a level's
    // builder that knows about how much it will write there spares the cell the copies of growing piece by piece.
    // A cell not made yet gets it when its first piece is written, so that cells keep their order.
    static void Reserve(glm::vec3 worldPosition, size_t vertices, size_t triangles);

    size_t vertexCount() const { return vertexCount_; }
    size_t triangleCount() const { return triangleCount_; }
    int subMeshCount() const { return subMeshCount_; }
    // The vertices in world space, valid until a piece of the cell is written or the cell is drawn.
    std::span<const glm::vec3> worldVertices() const;
    // The box of worldVertices, kept as a piece written face by face was written: false for a piece open, written
    // by spans, or gone from its cell (read the vertices then).
    bool worldBounds(glm::vec3& lo, glm::vec3& hi) const;
    // Three indices per triangle into worldVertices, every sub-mesh's in sub-mesh order.
    std::span<const uint32_t> triangles() const;
    // The sub-mesh and material of a triangle as counted through triangles(); -1 and null past the end.
    int SubMeshOfTriangle(size_t triangle) const;
    std::shared_ptr<Material> MaterialOfTriangle(size_t triangle) const;
    // The material of sub-mesh k, null for one that does not exist.
    std::shared_ptr<Material> material(int subMesh) const;
    std::vector<std::shared_ptr<Material>> materials() const;
    // The mesh as it was written, in the object's own frame (for inspection; a level's pieces never need one).
    std::shared_ptr<Mesh> ToMesh() const;

    void OnEnable() override;
    void OnDisable() override;

    // One draw item per layer of every cell that has pieces, rebuilding the cells that changed first.
    static void Collect(RenderFrame& frame);

private:
    friend struct StaticPieceCell;
    // materialOf empty: sub-mesh k draws with materials[k].
    bool Append(std::span<const glm::vec3> vertices, std::span<const glm::vec3> normals, std::span<const glm::vec2> uvs,
                std::span<const uint32_t> indices, std::span<const uint32_t> counts,
                std::span<const uint16_t> materialOf, std::span<const std::shared_ptr<Material>* const> materials);
    bool Append(std::span<const glm::vec3> vertices, std::span<const glm::vec3> normals, std::span<const glm::vec2> uvs,
                std::span<const uint32_t> indices, std::span<const uint32_t> counts,
                std::span<const uint16_t> materialOf, std::span<const std::shared_ptr<Material>> materials);
    void Leave();
    // Joins the cell at the object's place (`model` being its local-to-world matrix) with nothing written yet: null
    // (logged) when the piece cannot be written (written before, another piece open, or the cell has no room for
    // `subMeshes` more materials).
    StaticPieceCell* Enter(size_t subMeshes, const glm::mat4& model);
    // The face's material slot in the open cell and its sub-mesh, or false (logged) when the piece is full.
    bool NextSubMesh(const std::shared_ptr<Material>& material, uint16_t& slot, uint16_t& subMesh);
    // Where the open piece's next vertex and triangle go in the cell's buffers, with room made for those asked.
    struct Place {
        size_t vertex;
        size_t triangle;
    };
    Place MakeRoom(size_t vertices, size_t triangles);

    StaticPieceCell* cell_ = nullptr;
    uint32_t member_ = 0;      // place in the cell's list of pieces
    uint32_t firstVertex_ = 0; // in the cell's buffers
    uint32_t firstTriangle_ = 0;
    uint32_t vertexCount_ = 0;
    uint32_t triangleCount_ = 0;
    int subMeshCount_ = 0;
    bool hidden_ = false;
    bool bounded_ = false;
    glm::vec3 worldLo_{0.0f};
    glm::vec3 worldHi_{0.0f};
};

} // namespace engine
