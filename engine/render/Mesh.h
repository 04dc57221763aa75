#pragma once

#include "engine/core/Pool.h"
#include "engine/render/Bounds.h"
#include "engine/render/Color.h"
#include "engine/render/RenderResource.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The winding of front faces as the viewer sees them, in one place: clockwise, the left-handed convention.
// Devices cull by it, RecalculateNormals and the built-in quads follow it.
inline constexpr bool kClockwiseFrontFaces = true;

// A sub-mesh's indices, three per triangle: a view into its mesh's one index list, valid until the mesh changes.
class IndexList : public std::span<const uint32_t> {
public:
    using std::span<const uint32_t>::span;
    IndexList(std::span<const uint32_t> s) : std::span<const uint32_t>(s) {}
    friend bool operator==(const IndexList& a, const std::vector<uint32_t>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
};

// Vertex streams and one index list with a range of it per sub-mesh, front faces wound as kClockwiseFrontFaces says.
// Every setter bumps the version, so the device re-uploads on the next draw. Normals, uvs and colours are optional: a
// stream whose length differs from the vertices' is ignored when drawn (normals 0, uvs 0, colours white).
class Mesh : public RenderResource {
public:
    static constexpr int kMaxSubMeshes = 1024;

    std::string name;

    static std::shared_ptr<Mesh> Create() { return std::allocate_shared<Mesh>(PoolAllocator<Mesh>()); }

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uvs() const { return uvs_; }
    const std::vector<Color32>& colors() const { return colors_; }
    size_t vertexCount() const { return vertices_.size(); }

    // Also recalculates the bounds.
    void SetVertices(std::vector<glm::vec3> vertices);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetUVs(std::vector<glm::vec2> uvs);
    void SetColors(std::vector<Color32> colors);
    void SetColors(std::span<const Color> colors);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Grows with empty sub-meshes or drops the last ones.
    void SetSubMeshCount(int count);
    // The sub-mesh's indices, three per triangle; empty for a sub-mesh that does not exist.
    IndexList GetTriangles(int subMesh) const;
    // Refuses (logs, returns false) a count that is not a multiple of 3 or an index past the vertices.
    // A sub-mesh past the current count grows the count.
    bool SetTriangles(std::vector<uint32_t> indices, int subMesh);
    // One sub-mesh holding these triangles.
    bool SetTriangles(std::vector<uint32_t> indices);
    // Every sub-mesh's indices, in sub-mesh order.
    std::vector<uint32_t> triangles() const { return indices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    // The whole index list at once, sub-mesh k being the next counts[k] indices: what a builder that wrote
    // every face into one list gives. Checked as SetTriangles checks each list; false (logged) leaves the mesh.
    bool SetIndices(std::vector<uint32_t> indices, std::span<const uint32_t> counts);
    // The same, copied into the mesh's own list, whose storage is kept: a mesh rebuilt often allocates nothing.
    bool CopyIndices(std::span<const uint32_t> indices, std::span<const uint32_t> counts);
    // The sub-mesh exists and every index lies inside the current vertices.
    bool IsSubMeshValid(int subMesh) const;

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Each vertex gets the normalised sum of the (area-weighted) normals of the faces that use it.
    void RecalculateNormals();

    void Clear();

    // A writer that grows the streams in place (a static cell's shared buffers) edits them through this, keeping
    // them the same length, then calls StreamsEdited once, which recalculates the bounds and bumps the version.
    struct Streams {
        std::vector<glm::vec3>& vertices;
        std::vector<glm::vec3>& normals;
        std::vector<glm::vec2>& uvs;
    };
    Streams EditStreams() { return {vertices_, normals_, uvs_}; }
    void StreamsEdited() {
        RecalculateBounds();
        BumpVersion();
    }

private:
    // The indices the counts use, or SIZE_MAX (logged) when they do not fit or an index lies past the vertices.
    size_t CheckedIndexCount(std::span<const uint32_t> indices, std::span<const uint32_t> counts) const;
    void SetRanges(std::span<const uint32_t> counts);

    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<Color32> colors_;
    struct Range {
        uint32_t start = 0;
        uint32_t count = 0;
    };
    std::vector<uint32_t> indices_;
    std::vector<Range> subMeshes_; // in order and back to back over indices_
    Bounds bounds_;
};

} // namespace engine
