/*
 * Merges the meshes of static renderers that share a world cell into a few world-space meshes,
 * split by layer, with one sub-mesh for each run of a material. Join and Leave only edit a cell's
 * member list and mark it dirty. Collect merges the dirty cells and then adds the batches of every
 * cell to the frame, so many joins and leaves between two frames cost one merge per cell. Members
 * are plain pointers, so a renderer must leave its cell before it is destroyed. The merge uses one
 * shared scratch buffer and must not run on two threads at once.
 */
#include "engine/render/StaticBatch.h"

#include "engine/core/Statics.h"
#include "engine/render/Renderers.h"
#include "engine/scene/SceneObject.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

struct StaticCell {
    // One merged mesh of a layer; a layer with more materials than a mesh has sub-meshes takes several.
    struct Batch {
        int layer = 0;
        std::shared_ptr<Mesh> mesh;
        std::vector<std::shared_ptr<Material>> materials; // by sub-mesh
    };
    std::vector<MeshRenderer*> members;
    std::vector<Batch> batches;
    // Set when the members change and cleared by Merge. A member that moves or changes its mesh
    // does not set it.
    bool dirty = false;
};

namespace {

using Cells = StaticCellRegistry<StaticCell>;

// Never destroyed: its meshes would otherwise go after the render resources' listeners at exit.
Cells& AllCells() {
    static Cells& cells = *new Cells;
    return cells;
}

// Cells nobody draws from any more go with the rest of a test's state.
const bool registered = Statics::Register([] { AllCells().PruneEmpty(); });

// Merging scratch, kept between cells and frames.
struct Part {
    int layer = 0;
    int group = 0; // the material's place among the cell's materials of its layer
    // Index into the cell's members, valid only during the merge that wrote it.
    uint32_t member = 0;
    int subMesh = 0;
    const Mesh* mesh = nullptr;
};
// Cleared rather than freed, so the vectors keep their capacity from one merge to the next.
struct Scratch {
    std::vector<Part> parts;
    std::unordered_map<uint64_t, int> groups; // (layer, material) to its group
    std::vector<uint32_t> base;               // by member: its first vertex in the batch being written, or UINT32_MAX
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<Color32> colors;
    std::vector<uint32_t> indices;
    std::vector<uint32_t> counts;
};

// Works in three steps: list the drawable sub-meshes as parts, sort them by layer and material,
// then write the sorted run out as batches.
void Merge(StaticCell& cell) {
    static Scratch s;
    cell.dirty = false;
    s.parts.clear();
    // The old batches are held until the end so their meshes can be taken over; those that are not
    // taken lose this reference on return.
    std::vector<StaticCell::Batch> previous = std::move(cell.batches);
    cell.batches.clear();
    // Each layer's materials in the order they are first met: the cell's draws keep the renderers' order.
    s.groups.clear();
    size_t vertexTotal = 0;
    size_t indexTotal = 0;
    for (uint32_t m = 0; m < cell.members.size(); ++m) {
        const MeshRenderer& renderer = *cell.members[m];
        const auto* filter = renderer.sceneObject().GetComponent<MeshFilter>();
        // Members with nothing to draw are skipped but stay in the list, so the places handed out
        // by Join remain correct.
        if (!filter || !filter->mesh || filter->mesh->vertexCount() == 0) {
            continue;
        }
        const Mesh& mesh = *filter->mesh;
        const int layer = renderer.sceneObject().layer();
        if (layer < 0 || layer > 31) {
            continue; // drawn by no camera
        }
        // Sub-mesh i needs materials[i], so whichever list is longer has its surplus ignored: 3
        // sub-meshes with 2 materials give at most 2 parts.
        const int subMeshes = std::min(mesh.subMeshCount(), static_cast<int>(renderer.materials.size()));
        for (int sub = 0; sub < subMeshes; ++sub) {
            const Material* material = renderer.materials[static_cast<size_t>(sub)].get();
            if (!material || mesh.GetTriangles(sub).empty() || !mesh.IsSubMeshValid(sub)) {
                continue;
            }
            // The layer is below 32, so it fits into the gap that the multiplication opens, and
            // one material in two layers gets two keys.
            const uint64_t key = reinterpret_cast<uintptr_t>(material) * 32u + static_cast<uint64_t>(layer);
            // Numbers run over the whole cell, not per layer, so a layer's groups may have gaps.
            // Only their order and equality are used.
            const int group = s.groups.try_emplace(key, static_cast<int>(s.groups.size())).first->second;
            s.parts.push_back({layer, group, m, sub, &mesh});
            indexTotal += mesh.GetTriangles(sub).size();
        }
        // Both totals cover all layers and serve as upper bounds for the reserves below.
        vertexTotal += mesh.vertexCount();
    }
    // Brings equal materials together so they can share a sub-mesh. If A uses wood and stone and B
    // uses stone and wood, the order becomes A's wood, B's wood, A's stone, B's stone: two
    // sub-meshes instead of four. Stability keeps member order within a material.
    std::stable_sort(s.parts.begin(), s.parts.end(), [](const Part& a, const Part& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.group < b.group;
    });

    size_t at = 0;
    // Each pass writes one batch, and the inner loop moves the shared position on. A layer that
    // ran out of sub-meshes continues in the next pass.
    while (at < s.parts.size()) {
        const int layer = s.parts[at].layer;
        // Bases count from the start of one batch's vertices, so they are reset here. A member
        // whose parts fall into two batches has its vertices copied into both.
        s.base.assign(cell.members.size(), UINT32_MAX);
        StaticCell::Batch batch;
        batch.layer = layer;
        // Reuse the layer's mesh of the last merge, so the device updates it in place.
        for (auto& old : previous) {
            // Taking a mesh leaves null behind, so a second batch of the same layer moves on to
            // the next old mesh instead of sharing this one.
            if (old.mesh && old.layer == layer) {
                batch.mesh = std::move(old.mesh);
                break;
            }
        }
        if (!batch.mesh) {
            batch.mesh = Mesh::Create();
            batch.mesh->name = "Static cell";
        }
        s.vertices.clear();
        s.normals.clear();
        s.uvs.clear();
        s.colors.clear();
        s.indices.clear();
        s.counts.clear();
        s.vertices.reserve(vertexTotal);
        s.normals.reserve(vertexTotal);
        s.uvs.reserve(vertexTotal);
        s.indices.reserve(indexTotal);
        bool anyColors = false;
        // No real group is negative, so the first part of a batch opens a sub-mesh.
        int group = -1;
        for (; at < s.parts.size() && s.parts[at].layer == layer; ++at) {
            const Part& part = s.parts[at];
            if (part.group != group) {
                // Checked before the position advances, so the part that did not fit is the first
                // one of the next batch.
                if (static_cast<int>(s.counts.size()) == Mesh::kMaxSubMeshes) {
                    break; // the rest of the layer goes into the next batch
                }
                group = part.group;
                s.counts.push_back(0);
                batch.materials.push_back(nullptr);
            }
            const MeshRenderer& renderer = *cell.members[part.member];
            const Mesh& mesh = *part.mesh;
            if (batch.materials.back() == nullptr) {
                batch.materials.back() = renderer.materials[static_cast<size_t>(part.subMesh)];
            }
            uint32_t& base = s.base[part.member];
            // A member's vertices are written once per batch, all of them, and its later parts
            // reuse the base. With base 8, index 3 of the mesh becomes 11.
            if (base == UINT32_MAX) {
                base = static_cast<uint32_t>(s.vertices.size());
                const glm::mat4& model = renderer.transform().localToWorldMatrix();
                // The inverse transpose keeps normals perpendicular to the surface under uneven
                // scale.
                const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
                const size_t n = mesh.vertexCount();
                // An attribute counts only with exactly one entry per vertex; otherwise a default
                // is written, so each merged list stays in step with the vertices.
                const bool hasNormals = mesh.normals().size() == n;
                const bool hasUVs = mesh.uvs().size() == n;
                const bool hasColors = mesh.colors().size() == n;
                anyColors = anyColors || hasColors;
                // Colours start only with the first member that has them, so the vertices before
                // it are filled in as white. If 8 plain vertices came first, 8 whites are added
                // and the new colours begin at index 8. From then on plain members add white too.
                if (hasColors && s.colors.size() < s.vertices.size()) {
                    s.colors.resize(s.vertices.size(), Color32{255, 255, 255, 255});
                }
                for (size_t v = 0; v < n; ++v) {
                    s.vertices.push_back(glm::vec3(model * glm::vec4(mesh.vertices()[v], 1.0f)));
                    glm::vec3 normal(0.0f);
                    // Normalising a zero vector would give NaN, so zero and missing normals stay
                    // zero.
                    if (hasNormals && mesh.normals()[v] != glm::vec3(0.0f)) {
                        normal = glm::normalize(normalMatrix * mesh.normals()[v]);
                    }
                    s.normals.push_back(normal);
                    s.uvs.push_back(hasUVs ? mesh.uvs()[v] : glm::vec2(0.0f));
                    if (anyColors) {
                        s.colors.push_back(hasColors ? mesh.colors()[v] : Color32{255, 255, 255, 255});
                    }
                }
            }
            const IndexList triangles = mesh.GetTriangles(part.subMesh);
            for (uint32_t index : triangles) {
                s.indices.push_back(base + index);
            }
            s.counts.back() += static_cast<uint32_t>(triangles.size());
        }
        batch.mesh->SetVertices(s.vertices);
        batch.mesh->SetNormals(s.normals);
        batch.mesh->SetUVs(s.uvs);
        batch.mesh->SetColors(anyColors ? s.colors : std::vector<Color32>{});
        (void)batch.mesh->SetIndices(s.indices, s.counts);
        cell.batches.push_back(std::move(batch));
    }
}

} // namespace

// Reads no mesh or transform; that waits for the merge. The position only picks the cell, and the
// returned place must be kept for Leave.
StaticCellPlace StaticBatches::Join(MeshRenderer& renderer, glm::vec3 position) {
    StaticCell& cell = AllCells().At(position, [](StaticCell&) {});
    cell.members.push_back(&renderer);
    cell.dirty = true;
    return {&cell, cell.members.size() - 1};
}

void StaticBatches::Leave(MeshRenderer& renderer, StaticCellPlace& place) {
    StaticCell* cell = place.cell;
    // A place that does not point at this renderer is ignored, so a stale one cannot remove
    // another member.
    if (!cell || place.index >= cell->members.size() || cell->members[place.index] != &renderer) {
        return;
    }
    // The merge keeps the cell's draws in order; the members' order only decides which material comes first.
    cell->members[place.index] = cell->members.back();
    // The last member fills the gap and must learn its new index, or its own Leave would fail the
    // check above. From A, B, C, D, removing B gives A, D, C, and D's index becomes 1.
    cell->members[place.index]->ReseatStatic(place.index);
    cell->members.pop_back();
    cell->dirty = true;
    // Cleared last, because the lines above still need the index. When the renderer was itself the
    // last member, the reseat has just written to its place.
    place = StaticCellPlace();
}

// Must run after the frame's transforms are final, since a dirty cell bakes them in here.
void StaticBatches::Collect(RenderFrame& frame) {
    for (StaticCell* cell : AllCells().inOrder) {
        if (cell->dirty) {
            Merge(*cell);
        }
        for (const auto& batch : cell->batches) {
            if (batch.mesh->vertexCount() == 0) {
                continue;
            }
            DrawItem item;
            // A borrowed pointer; the cell's batch owns the mesh, and a later merge may rewrite or
            // release it. The vertices are already in world space.
            item.mesh = batch.mesh.get();
            item.materials = batch.materials;
            item.layer = batch.layer;
            frame.items.push_back(item);
        }
    }
}

} // namespace engine
