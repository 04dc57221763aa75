/*
 * Holds vertex data and one shared index array cut into sub-mesh ranges. The ranges lie back to
 * back in sub-mesh order, and the index setters keep them so, which is what lets a range be cut or
 * moved by its start alone. Indices are checked against the vertices present when they are set, so
 * vertices go in first. Successful changes end in BumpVersion, while rejected index data leaves
 * the mesh as it was.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

// Existing indices are not checked again here, so a shorter list can leave them past the end;
// IsSubMeshValid detects that.
void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
    BumpVersion();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    normals_ = std::move(normals);
    BumpVersion();
}

void Mesh::SetUVs(std::vector<glm::vec2> uvs) {
    uvs_ = std::move(uvs);
    BumpVersion();
}

void Mesh::SetColors(std::vector<Color32> colors) {
    colors_ = std::move(colors);
    BumpVersion();
}

void Mesh::SetColors(std::span<const Color> colors) {
    colors_.resize(colors.size());
    std::transform(colors.begin(), colors.end(), colors_.begin(), [](Color c) { return c.ToColor32(); });
    BumpVersion();
}

void Mesh::SetSubMeshCount(int count) {
    const size_t n = static_cast<size_t>(std::clamp(count, 0, kMaxSubMeshes));
    if (n < subMeshes_.size()) {
        // Ranges are contiguous, so the first dropped one starts where the kept indices end. Going
        // from ranges of 6, 3 and 9 indices to one sub-mesh cuts the array to 6.
        indices_.resize(subMeshes_[n].start);
    }
    // Added sub-meshes are empty and start at the end of the index array.
    subMeshes_.resize(n, Range{static_cast<uint32_t>(indices_.size()), 0});
    BumpVersion();
}

IndexList Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        return {};
    }
    const Range r = subMeshes_[static_cast<size_t>(subMesh)];
    // A view into indices_, so it must not be used after the indices change.
    return std::span<const uint32_t>(indices_.data() + r.start, r.count);
}

namespace {
bool CheckIndices(const std::string& name, std::span<const uint32_t> indices, int subMesh, size_t vertexCount) {
    if (indices.size() % 3 != 0) {
        LogErrorf("Mesh '{}': {} indices in sub-mesh {} is not a whole number of triangles", name, indices.size(),
                  subMesh);
        return false;
    }
    auto worst = std::max_element(indices.begin(), indices.end());
    // Checking the largest index covers them all. An empty list has no largest and passes.
    if (worst != indices.end() && *worst >= vertexCount) {
        LogErrorf("Mesh '{}': index {} in sub-mesh {} is past the {} vertices", name, *worst, subMesh, vertexCount);
        return false;
    }
    return true;
}
} // namespace

bool Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
    if (subMesh < 0 || subMesh >= kMaxSubMeshes) {
        LogErrorf("Mesh '{}': sub-mesh {} out of range", name, subMesh);
        return false;
    }
    // Checked before anything is resized, so a refusal changes nothing.
    if (!CheckIndices(name, indices, subMesh, vertices_.size())) {
        return false;
    }
    if (subMesh >= subMeshCount()) {
        // Sub-meshes skipped over on the way to this one are created empty.
        subMeshes_.resize(static_cast<size_t>(subMesh) + 1, Range{static_cast<uint32_t>(indices_.size()), 0});
    }
    Range& r = subMeshes_[static_cast<size_t>(subMesh)];
    const auto at = indices_.begin() + r.start;
    // An equal count overwrites in place, with no later range to move.
    if (indices.size() == r.count) {
        std::copy(indices.begin(), indices.end(), at);
    } else {
        indices_.erase(at, at + r.count);
        indices_.insert(indices_.begin() + r.start, indices.begin(), indices.end());
        // Going from 6 indices to 3 gives 4294967293, and adding that to a start of 12 wraps round
        // to 9.
        const auto grown = static_cast<uint32_t>(indices.size()) - r.count; // wraps for a shrink, as it should
        r.count = static_cast<uint32_t>(indices.size());
        for (size_t s = static_cast<size_t>(subMesh) + 1; s < subMeshes_.size(); ++s) {
            subMeshes_[s].start += grown;
        }
    }
    BumpVersion();
    return true;
}

// Replaces the whole index array and leaves a single sub-mesh.
bool Mesh::SetTriangles(std::vector<uint32_t> indices) {
    if (!CheckIndices(name, indices, 0, vertices_.size())) {
        return false;
    }
    subMeshes_.assign(1, Range{0, static_cast<uint32_t>(indices.size())});
    indices_ = std::move(indices);
    BumpVersion();
    return true;
}

// Returns how many indices the counts use, or SIZE_MAX when something is wrong. Indices beyond the
// last count are allowed and are not checked.
size_t Mesh::CheckedIndexCount(std::span<const uint32_t> indices, std::span<const uint32_t> counts) const {
    if (counts.size() > static_cast<size_t>(kMaxSubMeshes)) {
        LogErrorf("Mesh '{}': {} sub-meshes is more than {}", name, counts.size(), kMaxSubMeshes);
        return SIZE_MAX;
    }
    size_t at = 0;
    for (size_t s = 0; s < counts.size(); ++s) {
        // As at never passes the size, this subtraction cannot wrap, whereas adding at and the
        // count might.
        if (counts[s] > indices.size() - at) {
            LogErrorf("Mesh '{}': sub-mesh {} reaches past the {} indices", name, s, indices.size());
            return SIZE_MAX;
        }
        if (!CheckIndices(name, indices.subspan(at, counts[s]), static_cast<int>(s), vertices_.size())) {
            return SIZE_MAX;
        }
        at += counts[s];
    }
    return at;
}

// Lays the ranges end to end: counts of 6 and 3 give starts 0 and 6. The counts must already have
// passed CheckedIndexCount.
void Mesh::SetRanges(std::span<const uint32_t> counts) {
    subMeshes_.resize(counts.size());
    uint32_t start = 0;
    for (size_t s = 0; s < counts.size(); ++s) {
        subMeshes_[s] = {start, counts[s]};
        start += counts[s];
    }
    BumpVersion();
}

bool Mesh::SetIndices(std::vector<uint32_t> indices, std::span<const uint32_t> counts) {
    const size_t used = CheckedIndexCount(indices, counts);
    if (used == SIZE_MAX) {
        return false;
    }
    // Drops the unused tail, so the array ends with the last range.
    indices.resize(used);
    indices_ = std::move(indices);
    SetRanges(counts);
    return true;
}

bool Mesh::CopyIndices(std::span<const uint32_t> indices, std::span<const uint32_t> counts) {
    const size_t used = CheckedIndexCount(indices, counts);
    if (used == SIZE_MAX) {
        return false;
    }
    // Copies into the existing storage, which is reused when it is large enough.
    indices_.assign(indices.begin(), indices.begin() + static_cast<ptrdiff_t>(used));
    SetRanges(counts);
    return true;
}

bool Mesh::IsSubMeshValid(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        return false;
    }
    const IndexList list = GetTriangles(subMesh);
    return list.size() % 3 == 0 &&
           std::all_of(list.begin(), list.end(), [n = vertices_.size()](uint32_t i) { return i < n; });
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    glm::vec3 lo = vertices_[0];
    glm::vec3 hi = vertices_[0];
    for (const auto& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

// Sums the face normals at each vertex and normalises the result. The cross products are left
// unnormalised, so a face counts in proportion to its area. Vertices shared between sub-meshes are
// smoothed across them.
void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> sum(vertices_.size(), glm::vec3(0.0f));
    for (int s = 0; s < subMeshCount(); ++s) {
        // A sub-mesh with an index past the vertices would read and write outside the arrays
        // below, so it adds nothing.
        if (!IsSubMeshValid(s)) {
            continue;
        }
        const IndexList list = GetTriangles(s);
        for (size_t t = 0; t + 2 < list.size(); t += 3) {
            const glm::vec3& a = vertices_[list[t]];
            const glm::vec3& b = vertices_[list[t + 1]];
            const glm::vec3& c = vertices_[list[t + 2]];
            // With clockwise fronts this cross product points at the viewer of the front.
            glm::vec3 face = kClockwiseFrontFaces ? glm::cross(b - a, c - a) : glm::cross(c - a, b - a);
            sum[list[t]] += face;
            sum[list[t + 1]] += face;
            sum[list[t + 2]] += face;
        }
    }
    for (auto& n : sum) {
        float len = glm::length(n);
        // A vertex with no faces, or whose faces cancel out, gets a zero normal instead of a
        // division by zero.
        n = len > 0.0f ? n / len : glm::vec3(0.0f);
    }
    normals_ = std::move(sum);
    BumpVersion();
}

// Removes the sub-meshes as well, so subMesh 0 does not exist again until triangles or a count are
// set.
void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    indices_.clear();
    subMeshes_.clear();
    bounds_ = {};
    BumpVersion();
}

} // namespace engine
