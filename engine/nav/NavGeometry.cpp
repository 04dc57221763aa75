#include "engine/nav/NavGeometry.h"

#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"
#include "engine/render/StaticPiece.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace engine {

void NavGeometry::Clear() {
    vertices.clear();
    indices.clear();
    areas.clear();
    boundsMin = boundsMax = glm::vec3(0.0f);
}

void NavGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, uint8_t area) {
    const int base = static_cast<int>(vertices.size());
    for (const glm::vec3& p : {a, b, c}) {
        if (vertices.empty()) {
            boundsMin = boundsMax = p;
        } else {
            boundsMin = glm::min(boundsMin, p);
            boundsMax = glm::max(boundsMax, p);
        }
        vertices.push_back(p);
    }
    indices.insert(indices.end(), {base, base + 1, base + 2});
    areas.push_back(area);
}

void NavGeometry::Append(const NavGeometry& other, float lift) {
    const int base = static_cast<int>(vertices.size());
    const glm::vec3 up(0.0f, lift, 0.0f);
    for (const glm::vec3& p : other.vertices) {
        const glm::vec3 q = p + up;
        if (vertices.empty()) {
            boundsMin = boundsMax = q;
        } else {
            boundsMin = glm::min(boundsMin, q);
            boundsMax = glm::max(boundsMax, q);
        }
        vertices.push_back(q);
    }
    for (int i : other.indices) {
        indices.push_back(base + i);
    }
    areas.insert(areas.end(), other.areas.begin(), other.areas.end());
}

namespace {

void Gather(const Transform& t, uint32_t layerMask, uint8_t area, NavGeometry& out) {
    const SceneObject& object = t.sceneObject();
    if (!object.activeInHierarchy()) {
        return;
    }
    if ((layerMask >> (object.layer() & 31)) & 1u) {
        if (const StaticPiece* piece = object.GetComponent<StaticPiece>()) {
            // Written in world space already.
            const std::span<const glm::vec3> v = piece->worldVertices();
            const size_t base = out.vertices.size();
            for (const glm::vec3& p : v) {
                if (out.vertices.empty()) {
                    out.boundsMin = out.boundsMax = p;
                } else {
                    out.boundsMin = glm::min(out.boundsMin, p);
                    out.boundsMax = glm::max(out.boundsMax, p);
                }
                out.vertices.push_back(p);
            }
            const std::span<const uint32_t> idx = piece->triangles();
            for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                out.indices.insert(out.indices.end(),
                                   {static_cast<int>(base + idx[i]), static_cast<int>(base + idx[i + 1]),
                                    static_cast<int>(base + idx[i + 2])});
                out.areas.push_back(area);
            }
        } else if (const MeshFilter* filter = object.GetComponent<MeshFilter>(); filter && filter->mesh) {
            const Mesh& mesh = *filter->mesh;
            const glm::mat4& m = t.localToWorldMatrix();
            const std::vector<glm::vec3>& v = mesh.vertices();
            const std::vector<uint32_t>& idx = mesh.indices();
            const size_t base = out.vertices.size();
            for (const glm::vec3& p : v) {
                out.vertices.push_back(glm::vec3(m * glm::vec4(p, 1.0f)));
            }
            for (size_t k = base; k < out.vertices.size(); ++k) {
                const glm::vec3& p = out.vertices[k];
                if (k == 0) {
                    out.boundsMin = out.boundsMax = p;
                } else {
                    out.boundsMin = glm::min(out.boundsMin, p);
                    out.boundsMax = glm::max(out.boundsMax, p);
                }
            }
            for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) {
                    continue;
                }
                out.indices.push_back(static_cast<int>(base + idx[i]));
                out.indices.push_back(static_cast<int>(base + idx[i + 1]));
                out.indices.push_back(static_cast<int>(base + idx[i + 2]));
                out.areas.push_back(area);
            }
        }
    }
    for (const Transform* child : t.children()) {
        Gather(*child, layerMask, area, out);
    }
}

} // namespace

void GatherLayerTriangles(const SceneObject& root, uint32_t layerMask, uint8_t area, NavGeometry& out) {
    Gather(root.transform(), layerMask, area, out);
}

} // namespace engine
