#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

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
    subMeshes_.resize(static_cast<size_t>(std::clamp(count, 0, kMaxSubMeshes)));
    BumpVersion();
}

const std::vector<uint32_t>& Mesh::GetTriangles(int subMesh) const {
    static const std::vector<uint32_t> none;
    return subMesh >= 0 && subMesh < subMeshCount() ? subMeshes_[static_cast<size_t>(subMesh)] : none;
}

bool Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
    if (subMesh < 0 || subMesh >= kMaxSubMeshes) {
        LogErrorf("Mesh '{}': sub-mesh {} out of range", name, subMesh);
        return false;
    }
    if (indices.size() % 3 != 0) {
        LogErrorf("Mesh '{}': {} indices in sub-mesh {} is not a whole number of triangles", name, indices.size(),
                  subMesh);
        return false;
    }
    auto worst = std::max_element(indices.begin(), indices.end());
    if (worst != indices.end() && *worst >= vertices_.size()) {
        LogErrorf("Mesh '{}': index {} in sub-mesh {} is past the {} vertices", name, *worst, subMesh,
                  vertices_.size());
        return false;
    }
    if (subMesh >= subMeshCount()) {
        subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
    }
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(indices);
    BumpVersion();
    return true;
}

bool Mesh::SetTriangles(std::vector<uint32_t> indices) {
    std::vector<std::vector<uint32_t>> old;
    old.swap(subMeshes_);
    if (!SetTriangles(std::move(indices), 0)) {
        subMeshes_.swap(old);
        return false;
    }
    return true;
}

std::vector<uint32_t> Mesh::triangles() const {
    std::vector<uint32_t> all;
    for (const auto& list : subMeshes_) {
        all.insert(all.end(), list.begin(), list.end());
    }
    return all;
}

bool Mesh::IsSubMeshValid(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        return false;
    }
    const auto& list = subMeshes_[static_cast<size_t>(subMesh)];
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

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> sum(vertices_.size(), glm::vec3(0.0f));
    for (int s = 0; s < subMeshCount(); ++s) {
        if (!IsSubMeshValid(s)) {
            continue;
        }
        const auto& list = subMeshes_[static_cast<size_t>(s)];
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
        n = len > 0.0f ? n / len : glm::vec3(0.0f);
    }
    normals_ = std::move(sum);
    BumpVersion();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    subMeshes_.clear();
    bounds_ = {};
    BumpVersion();
}

} // namespace engine
