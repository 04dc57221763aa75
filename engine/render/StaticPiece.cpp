#include "engine/render/StaticPiece.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/render/Material.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/StaticCells.h"
#include "engine/scene/SceneObject.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <type_traits>
#include <unordered_map>

namespace engine {

// The shared buffers of one cell: every piece's vertices back to back (world space for drawing and collisions,
// the builder's own frame for inspection), its triangles back to back with indices counted from the piece's first
// vertex, and by triangle its material (in the cell's table) and its sub-mesh within the piece. A piece that goes
// leaves a hole until the holes outgrow what is live, then the cell is packed again.
struct StaticPieceCell {
    std::vector<StaticPiece*> members;
    std::shared_ptr<Mesh> mesh; // its vertex streams are the cell's; its indices the draw's, grouped
    std::vector<glm::vec3> local;
    std::vector<uint32_t> triangles;
    std::vector<uint16_t> triangleMaterial;
    std::vector<uint16_t> triangleSubMesh;
    std::vector<std::shared_ptr<Material>> materials;
    std::unordered_map<const Material*, uint16_t> materialIndex;
    size_t liveVertices = 0;
    size_t liveTriangles = 0;
    bool dirty = false;
    // By layer that has pieces: the materials of the mesh's sub-meshes, null for those of other layers.
    struct Draw {
        int layer = 0;
        std::vector<std::shared_ptr<Material>> materials;
    };
    std::vector<Draw> draws;

    // The slots of the last materials found, by address: a cell's pieces mostly draw with a few.
    std::array<uint16_t, 16> recent{};

    uint16_t MaterialSlot(const std::shared_ptr<Material>& material) {
        uint16_t& hint = recent[(reinterpret_cast<uintptr_t>(material.get()) >> 4) & 15];
        if (hint < materials.size() && materials[hint] == material) {
            return hint;
        }
        auto [it, added] = materialIndex.try_emplace(material.get(), static_cast<uint16_t>(materials.size()));
        if (added) {
            materials.push_back(material);
        }
        hint = it->second;
        return hint;
    }
    void Clear() {
        auto s = mesh->EditStreams();
        s.vertices.clear();
        s.normals.clear();
        s.uvs.clear();
        local.clear();
        triangles.clear();
        triangleMaterial.clear();
        triangleSubMesh.clear();
        materials.clear();
        materialIndex.clear();
        liveVertices = 0;
        liveTriangles = 0;
    }
    void Pack();
    void Rebuild();
};

namespace {

constexpr size_t kMaxMaterialsPerCell = 0xFFFF;

using Cells = StaticCellRegistry<StaticPieceCell>;

// Never destroyed: its meshes would otherwise go after the render resources' listeners at exit.
Cells& AllCells() {
    static Cells& cells = *new Cells;
    return cells;
}

// The cell of the last piece written: a builder writes a tile's pieces one after another.
struct LastCell {
    uint64_t key = 0;
    StaticPieceCell* cell = nullptr;
};
LastCell lastCell;

const bool registered = Statics::Register([] {
    lastCell = {};
    AllCells().PruneEmpty();
});

StaticPieceCell& CellAt(glm::vec3 position) {
    const uint64_t key = Cells::Key(position);
    if (lastCell.cell && lastCell.key == key) {
        return *lastCell.cell;
    }
    StaticPieceCell& cell = AllCells().At(position, [](StaticPieceCell& made) {
        made.mesh = Mesh::Create();
        made.mesh->name = "Static cell";
    });
    lastCell = {key, &cell};
    return cell;
}

// A forward iterator over f(0), ..., f(n - 1), so that a vector appends a computed stream in one growth and one
// pass: no zero fill first, no second pass to overwrite it.
template <typename F>
struct Computed {
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::invoke_result_t<const F&, size_t>;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = value_type;
    const F* f = nullptr;
    size_t i = 0;
    value_type operator*() const { return (*f)(i); }
    Computed& operator++() {
        ++i;
        return *this;
    }
    Computed operator++(int) {
        Computed was = *this;
        ++i;
        return was;
    }
    bool operator==(const Computed& other) const { return i == other.i; }
};

template <typename T, typename F>
void AppendComputed(std::vector<T>& out, size_t n, const F& f) {
    out.insert(out.end(), Computed<F>{&f, 0}, Computed<F>{&f, n});
}

// Rebuilding scratch, kept between cells and frames.
struct Scratch {
    std::vector<int> groupOf; // by (layer, material): its group, or -1
    struct Group {
        int layer = 0;
        uint16_t material = 0;
        uint32_t count = 0;
        uint32_t at = 0;
    };
    std::vector<Group> groups;
    std::vector<uint32_t> order; // groups by layer, then as first met
    std::vector<uint32_t> indices;
    std::vector<uint32_t> counts;
};

} // namespace

void StaticPieceCell::Pack() {
    auto s = mesh->EditStreams();
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec3> packedLocal;
    std::vector<uint32_t> packedTriangles;
    std::vector<uint16_t> packedMaterial;
    std::vector<uint16_t> packedSubMesh;
    vertices.reserve(liveVertices);
    normals.reserve(liveVertices);
    uvs.reserve(liveVertices);
    packedLocal.reserve(liveVertices);
    packedTriangles.reserve(liveTriangles * 3);
    packedMaterial.reserve(liveTriangles);
    packedSubMesh.reserve(liveTriangles);
    for (StaticPiece* piece : members) {
        const size_t v0 = piece->firstVertex_;
        const size_t v1 = v0 + piece->vertexCount_;
        const size_t t0 = piece->firstTriangle_;
        const size_t t1 = t0 + piece->triangleCount_;
        piece->firstVertex_ = static_cast<uint32_t>(vertices.size());
        piece->firstTriangle_ = static_cast<uint32_t>(packedMaterial.size());
        vertices.insert(vertices.end(), s.vertices.begin() + v0, s.vertices.begin() + v1);
        normals.insert(normals.end(), s.normals.begin() + v0, s.normals.begin() + v1);
        uvs.insert(uvs.end(), s.uvs.begin() + v0, s.uvs.begin() + v1);
        packedLocal.insert(packedLocal.end(), local.begin() + v0, local.begin() + v1);
        packedTriangles.insert(packedTriangles.end(), triangles.begin() + 3 * t0, triangles.begin() + 3 * t1);
        packedMaterial.insert(packedMaterial.end(), triangleMaterial.begin() + t0, triangleMaterial.begin() + t1);
        packedSubMesh.insert(packedSubMesh.end(), triangleSubMesh.begin() + t0, triangleSubMesh.begin() + t1);
    }
    s.vertices.swap(vertices);
    s.normals.swap(normals);
    s.uvs.swap(uvs);
    local.swap(packedLocal);
    triangles.swap(packedTriangles);
    triangleMaterial.swap(packedMaterial);
    triangleSubMesh.swap(packedSubMesh);
}

void StaticPieceCell::Rebuild() {
    static Scratch s;
    dirty = false;
    draws.clear();
    if (members.empty()) {
        Clear();
        (void)mesh->SetIndices({}, {});
        mesh->StreamsEdited();
        return;
    }
    if (local.size() > 2 * liveVertices + 1024) {
        Pack(); // the previous level's holes, after a switch
    }
    // Draws keep the pieces' order: by layer, then by material in the order they are first met.
    const size_t m = materials.size();
    s.groupOf.assign(32 * m, -1);
    s.groups.clear();
    for (const StaticPiece* piece : members) {
        const int layer = piece->sceneObject().layer();
        if (piece->hidden_ || layer < 0 || layer > 31) {
            continue;
        }
        for (size_t t = piece->firstTriangle_; t < piece->firstTriangle_ + piece->triangleCount_; ++t) {
            int& group = s.groupOf[static_cast<size_t>(layer) * m + triangleMaterial[t]];
            if (group < 0) {
                group = static_cast<int>(s.groups.size());
                s.groups.push_back({layer, triangleMaterial[t], 0, 0});
            }
            ++s.groups[static_cast<size_t>(group)].count;
        }
    }
    s.order.resize(s.groups.size());
    for (uint32_t g = 0; g < s.order.size(); ++g) {
        s.order[g] = g;
    }
    std::stable_sort(s.order.begin(), s.order.end(),
                     [](uint32_t a, uint32_t b) { return s.groups[a].layer < s.groups[b].layer; });
    if (s.order.size() > static_cast<size_t>(Mesh::kMaxSubMeshes)) {
        LogErrorf("A static cell holds {} layer and material pairs; the last past {} are not drawn", s.order.size(),
                  Mesh::kMaxSubMeshes);
        for (size_t k = Mesh::kMaxSubMeshes; k < s.order.size(); ++k) {
            s.groups[s.order[k]].count = 0;
        }
        s.order.resize(Mesh::kMaxSubMeshes);
    }
    s.counts.clear();
    uint32_t at = 0;
    for (uint32_t g : s.order) {
        Scratch::Group& group = s.groups[g];
        group.at = at;
        at += 3 * group.count;
        s.counts.push_back(3 * group.count);
        if (draws.empty() || draws.back().layer != group.layer) {
            draws.push_back({group.layer, {}});
        }
        Draw& draw = draws.back();
        draw.materials.resize(s.counts.size() - 1);
        draw.materials.push_back(materials[group.material]);
    }
    s.indices.resize(at);
    for (const StaticPiece* piece : members) {
        const int layer = piece->sceneObject().layer();
        if (piece->hidden_ || layer < 0 || layer > 31) {
            continue;
        }
        const uint32_t base = piece->firstVertex_;
        for (size_t t = piece->firstTriangle_; t < piece->firstTriangle_ + piece->triangleCount_; ++t) {
            Scratch::Group& group =
                s.groups[static_cast<size_t>(s.groupOf[static_cast<size_t>(layer) * m + triangleMaterial[t]])];
            if (group.count == 0) {
                continue;
            }
            uint32_t* out = s.indices.data() + group.at;
            out[0] = base + triangles[3 * t];
            out[1] = base + triangles[3 * t + 1];
            out[2] = base + triangles[3 * t + 2];
            group.at += 3;
        }
    }
    mesh->StreamsEdited();
    (void)mesh->SetIndices(s.indices, s.counts);
}

StaticPiece::~StaticPiece() {
    Leave();
}

void StaticPiece::Leave() {
    StaticPieceCell* cell = cell_;
    if (!cell) {
        return;
    }
    cell->members[member_] = cell->members.back();
    cell->members[member_]->member_ = member_;
    cell->members.pop_back();
    cell->liveVertices -= vertexCount_;
    cell->liveTriangles -= triangleCount_;
    cell->dirty = true;
    cell_ = nullptr;
    if (cell->members.empty()) {
        cell->Clear(); // a level switch empties every cell at once
    }
}

bool StaticPiece::Write(std::span<const glm::vec3> vertices, std::span<const glm::vec3> normals,
                        std::span<const glm::vec2> uvs, std::span<const uint32_t> indices,
                        std::span<const uint32_t> counts, std::span<const std::shared_ptr<Material>> materials) {
    return Append(vertices, normals, uvs, indices, counts, {}, materials);
}

bool StaticPiece::Write(std::span<const glm::vec3> vertices, std::span<const glm::vec3> normals,
                        std::span<const glm::vec2> uvs, std::span<const uint32_t> indices,
                        std::span<const uint32_t> counts, std::span<const uint16_t> materialOf,
                        std::span<const std::shared_ptr<Material>> palette) {
    if (materialOf.size() < counts.size()) {
        LogErrorf("Static piece '{}': {} sub-meshes name {} materials", sceneObject().name(), counts.size(),
                  materialOf.size());
        return false;
    }
    return Append(vertices, normals, uvs, indices, counts, materialOf, palette);
}

bool StaticPiece::Append(std::span<const glm::vec3> vertices, std::span<const glm::vec3> normals,
                         std::span<const glm::vec2> uvs, std::span<const uint32_t> indices,
                         std::span<const uint32_t> counts, std::span<const uint16_t> materialOf,
                         std::span<const std::shared_ptr<Material>> materials) {
    const std::string& name = sceneObject().name();
    if (cell_) {
        LogErrorf("Static piece '{}' is written once; build it again to change it", name);
        return false;
    }
    size_t total = 0;
    for (uint32_t c : counts) {
        total += c;
        if (c % 3 != 0) {
            LogErrorf("Static piece '{}': {} indices do not make whole triangles", name, c);
            return false;
        }
    }
    if (total > indices.size() || counts.size() > 0xFFFF) {
        LogErrorf("Static piece '{}': {} sub-meshes want {} of its {} indices", name, counts.size(), total,
                  indices.size());
        return false;
    }
    // Checked by reductions without early exits, which vectorise: a level's thousands of pieces pass them.
    bool finite = true;
    for (const glm::vec3& v : vertices) {
        finite &= std::abs(v.x + v.y + v.z) <= std::numeric_limits<float>::max();
    }
    if (!finite) {
        LogErrorf("Static piece '{}': a vertex is not a finite number", name);
        return false;
    }
    uint32_t highest = 0;
    for (size_t i = 0; i < total; ++i) {
        highest = std::max(highest, indices[i]);
    }
    if (total > 0 && highest >= vertices.size()) {
        LogErrorf("Static piece '{}': index {} is past the {} vertices", name, highest, vertices.size());
        return false;
    }
    StaticPieceCell& cell = CellAt(transform().position());
    if (cell.materials.size() + counts.size() > kMaxMaterialsPerCell) {
        LogErrorf("Static piece '{}': its cell holds too many materials", name);
        return false;
    }
    if (cell.local.size() > 2 * cell.liveVertices + 1024) {
        cell.Pack(); // the holes of pieces gone outgrow what is live
    }
    cell_ = &cell;
    member_ = static_cast<uint32_t>(cell.members.size());
    cell.members.push_back(this);
    cell.dirty = true;

    auto s = cell.mesh->EditStreams();
    firstVertex_ = static_cast<uint32_t>(s.vertices.size());
    firstTriangle_ = static_cast<uint32_t>(cell.triangleMaterial.size());
    vertexCount_ = static_cast<uint32_t>(vertices.size());
    triangleCount_ = static_cast<uint32_t>(total / 3);
    subMeshCount_ = static_cast<int>(counts.size());
    cell.liveVertices += vertexCount_;
    cell.liveTriangles += triangleCount_;

    const glm::mat4& model = transform().localToWorldMatrix();
    const auto unit = [](const glm::vec3& c) { return std::abs(glm::dot(c, c) - 1.0f) < 1e-6f; };
    // The pieces under one anchor share their turn: its normal matrix is worked out once for all of them.
    static glm::mat3 lastTurn(0.0f);
    static glm::mat3 normalMatrix(0.0f);
    static bool rigid = false;
    if (const glm::mat3 turn(model); turn != lastTurn) {
        lastTurn = turn;
        normalMatrix = glm::inverseTranspose(turn);
        // Without scale the turned normals keep their length: unit normals need no normalising.
        const auto square = [](const glm::vec3& a, const glm::vec3& b) { return std::abs(glm::dot(a, b)) < 1e-6f; };
        rigid = unit(normalMatrix[0]) && unit(normalMatrix[1]) && unit(normalMatrix[2]) &&
                square(normalMatrix[0], normalMatrix[1]) && square(normalMatrix[1], normalMatrix[2]) &&
                square(normalMatrix[0], normalMatrix[2]);
    }
    const bool hasNormals = normals.size() == vertices.size();
    const bool hasUVs = uvs.size() == vertices.size();
    const size_t n = vertices.size();
    // model * (p, 1) and normalMatrix * n in glm's order of operations, so the sums come out the same, without
    // the fourth row: a level's hundred thousand vertices go through here.
    const glm::vec3 c0(model[0]), c1(model[1]), c2(model[2]), c3(model[3]);
    const glm::mat3 nm = normalMatrix;
    const auto turnNormal = [&nm](const glm::vec3& a) {
        return glm::vec3(nm[0][0] * a.x + nm[1][0] * a.y + nm[2][0] * a.z,
                         nm[0][1] * a.x + nm[1][1] * a.y + nm[2][1] * a.z,
                         nm[0][2] * a.x + nm[1][2] * a.y + nm[2][2] * a.z);
    };
    AppendComputed(s.vertices, n, [&](size_t v) {
        const glm::vec3& p = vertices[v];
        return (c0 * p.x + c1 * p.y) + (c2 * p.z + c3);
    });
    AppendComputed(s.normals, n, [&](size_t v) {
        glm::vec3 normal(0.0f);
        if (hasNormals && normals[v] != glm::vec3(0.0f)) {
            normal = turnNormal(normals[v]);
            if (!rigid || !unit(normals[v])) {
                normal = glm::normalize(normal);
            }
        }
        return normal;
    });
    if (hasUVs) {
        s.uvs.insert(s.uvs.end(), uvs.begin(), uvs.end());
    } else {
        s.uvs.resize(s.uvs.size() + n);
    }
    cell.local.insert(cell.local.end(), vertices.begin(), vertices.end());
    cell.triangles.insert(cell.triangles.end(), indices.begin(), indices.begin() + static_cast<ptrdiff_t>(total));
    // A face is a sub-mesh of one or two triangles: pushed one by one, as a fill-insert costs far more for so few.
    for (size_t k = 0; k < counts.size(); ++k) {
        static const std::shared_ptr<Material> none;
        const size_t of = materialOf.empty() ? k : materialOf[k];
        const uint16_t material = cell.MaterialSlot(of < materials.size() ? materials[of] : none);
        for (uint32_t t = counts[k] / 3; t > 0; --t) {
            cell.triangleMaterial.push_back(material);
            cell.triangleSubMesh.push_back(static_cast<uint16_t>(k));
        }
    }
    hidden_ = !isActiveAndEnabled();
    return true;
}

std::span<const glm::vec3> StaticPiece::worldVertices() const {
    if (!cell_) {
        return {};
    }
    return std::span<const glm::vec3>(cell_->mesh->vertices()).subspan(firstVertex_, vertexCount_);
}

std::span<const uint32_t> StaticPiece::triangles() const {
    if (!cell_) {
        return {};
    }
    return std::span<const uint32_t>(cell_->triangles).subspan(3 * size_t{firstTriangle_}, 3 * size_t{triangleCount_});
}

int StaticPiece::SubMeshOfTriangle(size_t triangle) const {
    if (!cell_ || triangle >= triangleCount_) {
        return -1;
    }
    return cell_->triangleSubMesh[firstTriangle_ + triangle];
}

std::shared_ptr<Material> StaticPiece::MaterialOfTriangle(size_t triangle) const {
    if (!cell_ || triangle >= triangleCount_) {
        return nullptr;
    }
    return cell_->materials[cell_->triangleMaterial[firstTriangle_ + triangle]];
}

std::shared_ptr<Material> StaticPiece::material(int subMesh) const {
    if (!cell_ || subMesh < 0 || subMesh >= subMeshCount_) {
        return nullptr;
    }
    for (size_t t = firstTriangle_; t < firstTriangle_ + triangleCount_; ++t) {
        if (cell_->triangleSubMesh[t] == subMesh) {
            return cell_->materials[cell_->triangleMaterial[t]];
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<Material>> StaticPiece::materials() const {
    std::vector<std::shared_ptr<Material>> out;
    for (int k = 0; k < subMeshCount_; ++k) {
        out.push_back(material(k));
    }
    return out;
}

std::shared_ptr<Mesh> StaticPiece::ToMesh() const {
    auto mesh = Mesh::Create();
    mesh->name = sceneObject().name();
    if (!cell_) {
        return mesh;
    }
    const auto first = static_cast<ptrdiff_t>(firstVertex_);
    const auto last = first + static_cast<ptrdiff_t>(vertexCount_);
    mesh->SetVertices({cell_->local.begin() + first, cell_->local.begin() + last});
    // The normals as written, turned back into the object's frame.
    const glm::mat3 toLocal = glm::transpose(glm::mat3(transform().localToWorldMatrix()));
    std::vector<glm::vec3> normals;
    for (auto it = cell_->mesh->normals().begin() + first; it != cell_->mesh->normals().begin() + last; ++it) {
        normals.push_back(*it == glm::vec3(0.0f) ? *it : glm::normalize(toLocal * *it));
    }
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs({cell_->mesh->uvs().begin() + first, cell_->mesh->uvs().begin() + last});
    std::vector<uint32_t> counts(static_cast<size_t>(subMeshCount_), 0);
    for (size_t t = firstTriangle_; t < firstTriangle_ + triangleCount_; ++t) {
        counts[cell_->triangleSubMesh[t]] += 3;
    }
    const std::span<const uint32_t> tris = triangles();
    (void)mesh->SetIndices({tris.begin(), tris.end()}, counts);
    return mesh;
}

void StaticPiece::OnEnable() {
    hidden_ = false;
    if (cell_) {
        cell_->dirty = true;
    }
}

void StaticPiece::OnDisable() {
    hidden_ = true;
    if (cell_) {
        cell_->dirty = true;
    }
}

void StaticPiece::Collect(RenderFrame& frame) {
    for (StaticPieceCell* cell : AllCells().inOrder) {
        if (cell->dirty) {
            cell->Rebuild();
        }
        if (cell->mesh->vertexCount() == 0) {
            continue;
        }
        for (const auto& draw : cell->draws) {
            DrawItem item;
            item.mesh = cell->mesh.get();
            item.materials = draw.materials;
            item.layer = draw.layer;
            frame.items.push_back(item);
        }
    }
}

} // namespace engine
