/*
 * Collects world-space triangles and columns from a scene tree into one NavGeometry, keeping its
 * bounds in step. The two public gather functions walk the tree through Gather, which brings each
 * mesh into world space and passes it to AddMesh. There the mesh becomes either plain triangles
 * or, when asked for and possible, columns: upward faces that reach down to the mesh's lowest
 * point. Bounds mean nothing while both vertices and columns are empty, so emptiness has to be
 * checked before anything is added.
 */
#include "engine/nav/NavGeometry.h"

#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"
#include "engine/render/StaticPiece.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <limits>
#include <span>

namespace engine {

namespace {

// Call it before storing the first point: the empty lists are what make that point replace the old
// bounds instead of widening them.
void Grow(NavGeometry& g, const glm::vec3& p) {
    if (g.vertices.empty() && g.columns.empty()) {
        g.boundsMin = g.boundsMax = p;
    } else {
        g.boundsMin = glm::min(g.boundsMin, p);
        g.boundsMax = glm::max(g.boundsMax, p);
    }
}

} // namespace

void NavGeometry::Clear() {
    vertices.clear();
    indices.clear();
    areas.clear();
    columns.clear();
    boundsMin = boundsMax = glm::vec3(0.0f);
}

// Adds three vertices of its own, without sharing, and one area, so areas keeps one entry per
// three indices.
void NavGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, uint8_t area) {
    const int base = static_cast<int>(vertices.size());
    for (const glm::vec3& p : {a, b, c}) {
        Grow(*this, p);
        vertices.push_back(p);
    }
    indices.insert(indices.end(), {base, base + 1, base + 2});
    areas.push_back(area);
}

void NavGeometry::AddColumn(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, float bottom, uint8_t area) {
    // Only the first corner is grown before the push, to catch the empty case; the later points
    // then widen the bounds.
    Grow(*this, a);
    columns.push_back({a, b, c, bottom, area});
    for (const glm::vec3& p : {b, c}) {
        Grow(*this, p);
    }
    // The point below a adds only the bottom height, since its x and z are already covered.
    Grow(*this, glm::vec3(a.x, bottom, a.z));
}

void NavGeometry::Append(const NavGeometry& other, float lift) {
    // Taken before any vertex is added, so the copied indices can be shifted: with 3 vertices
    // present, index 2 becomes 5.
    const int base = static_cast<int>(vertices.size());
    const glm::vec3 up(0.0f, lift, 0.0f);
    for (const glm::vec3& p : other.vertices) {
        const glm::vec3 q = p + up;
        Grow(*this, q);
        vertices.push_back(q);
    }
    for (int i : other.indices) {
        indices.push_back(base + i);
    }
    areas.insert(areas.end(), other.areas.begin(), other.areas.end());
    for (const NavColumn& c : other.columns) {
        AddColumn(c.a + up, c.b + up, c.c + up, c.bottom + lift, c.area);
    }
}

namespace {

// A face looks up when its front (clockwise seen from outside) is its upper side.
bool LooksUp(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // For a = (0,0,0), b = (0,0,1), c = (1,0,0) the normal is (0,1,0), which looks up. A triangle
    // without area has a zero normal and fails the test.
    const glm::vec3 n = glm::cross(b - a, c - a);
    return n.y > 0.0f && n.y * n.y > 1e-8f * glm::dot(n, n); // n.y > 1e-4 |n|, without the root
}

// The bounds of points added one by one, put into `out`'s at the end: what Grow gives for each in turn, `out`
// empty or not as it was when the first was added.
struct Bounds {
    // Starting from inverted extremes lets the first point set both ends.
    glm::vec3 lo{std::numeric_limits<float>::max()};
    glm::vec3 hi{-std::numeric_limits<float>::max()};
    bool any = false;
    void Add(const glm::vec3& p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        any = true;
    }
    void Into(NavGeometry& out, bool outWasEmpty) const {
        // Without points the extremes must not reach the output, so its bounds are left alone.
        if (!any) {
            return;
        }
        out.boundsMin = outWasEmpty ? lo : glm::min(out.boundsMin, lo);
        out.boundsMax = outWasEmpty ? hi : glm::max(out.boundsMax, hi);
    }
};

// One mesh in world space into `out`: its triangles, or its columns.
void AddMesh(std::span<const glm::vec3> v, std::span<const uint32_t> idx, uint8_t area, bool columns,
             NavGeometry& out) {
    bool up = false;
    float lowest = 0.0f;
    const size_t count = v.size();
    // A triangle with an index past the vertices is skipped, not read.
    auto valid = [&](size_t i) { return idx[i] < count && idx[i + 1] < count && idx[i + 2] < count; };
    if (columns && !v.empty()) {
        lowest = v[0].y;
        for (const glm::vec3& p : v) {
            lowest = std::min(lowest, p.y);
        }
        // One upward face is enough to choose columns; a mesh with none falls through and is added
        // as triangles.
        for (size_t i = 0; i + 2 < idx.size() && !up; i += 3) {
            up = valid(i) && LooksUp(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]);
        }
    }
    Bounds bounds;
    // Read before anything is pushed; afterwards the output would look filled and its stale bounds
    // would be merged in.
    const bool outWasEmpty = out.vertices.empty() && out.columns.empty();
    if (up) {
        // As AddColumn adds each, its bounds grown once.
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            if (!valid(i)) {
                continue;
            }
            const glm::vec3 &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
            if (LooksUp(a, b, c)) {
                // Faces that don't look up are left out, as the column down to the lowest point
                // stands for the solid below.
                out.columns.push_back({a, b, c, lowest, area});
                bounds.Add(a);
                bounds.Add(b);
                bounds.Add(c);
                bounds.Add(glm::vec3(a.x, lowest, a.z));
            }
        }
        bounds.Into(out, outWasEmpty);
        return;
    }
    const size_t base = out.vertices.size();
    // All vertices are copied, even unused ones, so indices need only base added; the bounds cover
    // them all too.
    out.vertices.insert(out.vertices.end(), v.begin(), v.end());
    for (const glm::vec3& p : v) {
        bounds.Add(p);
    }
    bounds.Into(out, outWasEmpty);
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (!valid(i)) {
            continue;
        }
        out.indices.insert(out.indices.end(), {static_cast<int>(base + idx[i]), static_cast<int>(base + idx[i + 1]),
                                               static_cast<int>(base + idx[i + 2])});
        out.areas.push_back(area);
    }
}

void Gather(const Transform& t, uint32_t layerMask, uint8_t area, bool columns, NavGeometry& out,
            std::vector<glm::vec3>& scratch) {
    const SceneObject& object = t.sceneObject();
    // An inactive object ends the walk here, so its children are skipped as well.
    if (!object.activeInHierarchy()) {
        return;
    }
    // The layer decides only about this object's own mesh; children are visited either way.
    // Masking with 31 keeps the shift within the 32 bits.
    if ((layerMask >> (object.layer() & 31)) & 1u) {
        if (const StaticPiece* piece = object.GetComponent<StaticPiece>()) {
            // Written in world space already.
            AddMesh(piece->worldVertices(), piece->triangles(), area, columns, out);
        } else if (const MeshFilter* filter = object.GetComponent<MeshFilter>(); filter && filter->mesh) {
            const Mesh& mesh = *filter->mesh;
            const glm::mat4& m = t.localToWorldMatrix();
            // One buffer serves the whole walk: AddMesh copies what it needs before a child's mesh
            // overwrites it.
            scratch.clear();
            for (const glm::vec3& p : mesh.vertices()) {
                scratch.push_back(glm::vec3(m * glm::vec4(p, 1.0f)));
            }
            AddMesh(scratch, mesh.indices(), area, columns, out);
        }
    }
    for (const Transform* child : t.children()) {
        Gather(*child, layerMask, area, columns, out, scratch);
    }
}

} // namespace

// Adds to what out already holds, so several calls with different masks or areas can build one
// geometry.
void GatherLayerTriangles(const SceneObject& root, uint32_t layerMask, uint8_t area, NavGeometry& out) {
    std::vector<glm::vec3> scratch;
    Gather(root.transform(), layerMask, area, false, out, scratch);
}

void GatherLayerColumns(const SceneObject& root, uint32_t layerMask, uint8_t area, NavGeometry& out) {
    std::vector<glm::vec3> scratch;
    Gather(root.transform(), layerMask, area, true, out, scratch);
}

} // namespace engine
