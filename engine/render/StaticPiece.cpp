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
#include <cstring>
#include <iterator>
#include <limits>
#include <type_traits>
#include <unordered_map>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace engine {

// A growable array whose storage is its capacity: it grows by a whole face or piece with one check and keeps its
// storage when cleared or packed, so a cell that empties and fills again (a level switch) allocates and fills
// nothing twice. Growing fills nothing either: every element is written before it is read.
template <typename T> class Stream {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    T* data() { return storage_.get(); }
    const T* data() const { return storage_.get(); }
    T* begin() { return data(); }
    T* end() { return data() + count_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + count_; }
    T& operator[](size_t i) { return storage_[i]; }
    const T& operator[](size_t i) const { return storage_[i]; }
    operator std::span<const T>() const { return {data(), count_}; }
    void clear() { count_ = 0; }
    void Truncate(size_t n) { count_ = std::min(count_, n); }
    // The next n elements, to be written by the caller.
    T* Grow(size_t n) {
        if (count_ + n > capacity_) [[unlikely]] {
            Enlarge(count_ + n, count_);
        }
        T* out = data() + count_;
        count_ += n;
        return out;
    }
    size_t capacity() const { return capacity_; }
    void Append(const T* first, size_t n) { std::copy_n(first, n, Grow(n)); }
    // Room for `total` elements in all, written past the size before they are committed: the first `kept` (at
    // least the size) are kept.
    T* Reserve(size_t total, size_t kept) {
        if (total > capacity_) {
            Enlarge(total, std::max(kept, count_));
        }
        return data();
    }
    void Commit(size_t n) { count_ = n; }

private:
    void Enlarge(size_t total, size_t kept) {
        const size_t capacity = std::max(2 * capacity_, total + 256);
        auto storage = std::make_unique_for_overwrite<T[]>(capacity);
        std::copy_n(storage_.get(), std::min(kept, capacity_), storage.get());
        storage_ = std::move(storage);
        capacity_ = capacity;
    }

    std::unique_ptr<T[]> storage_;
    size_t capacity_ = 0;
    size_t count_ = 0;
};

struct StaticPieceCell;
namespace {
// The vertex streams written face by face wait for their cell's mesh until a reader needs them (or a piece of
// another cell is written): one append for a run of a builder's pieces rather than one for each.
void FlushWritten(StaticPieceCell& cell);
void DropWritten(const StaticPieceCell& cell);
} // namespace

// The shared buffers of one cell: every piece's vertices back to back (world space for drawing and collisions,
// the builder's own frame for inspection), its triangles back to back with indices counted from the piece's first
// vertex, and by triangle its material (in the cell's table) and its sub-mesh within the piece. A piece that goes
// leaves a hole until the holes outgrow what is live, then the cell is packed again.
struct StaticPieceCell {
    std::vector<StaticPiece*> members;
    std::shared_ptr<Mesh> mesh; // its vertex streams are the cell's; its indices the draw's, grouped
    Stream<glm::vec3> local;
    Stream<uint32_t> triangles;
    Stream<uint16_t> triangleMaterial;
    Stream<uint16_t> triangleSubMesh;
    std::vector<std::shared_ptr<Material>> materials;
    // Open addressing over `materials` by address (none: `noneSlot`), each entry holding its material's slot. Kept
    // between levels, so a cell that empties and fills again allocates nothing for its materials.
    struct MaterialEntry {
        const Material* material = nullptr;
        uint32_t slot = 0;
    };
    std::vector<MaterialEntry> materialTable;
    MaterialEntry last; // the material asked for last
    int32_t noneSlot = -1;
    size_t liveVertices = 0;
    size_t liveTriangles = 0;
    bool dirty = false;
    // By layer that has pieces: the materials of the mesh's sub-meshes, null for those of other layers.
    struct Draw {
        int layer = 0;
        std::vector<std::shared_ptr<Material>> materials;
    };
    std::vector<Draw> draws;

    static size_t HashOf(const Material* material) {
        const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(material));
        return static_cast<size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 32);
    }
    uint16_t MaterialSlot(const std::shared_ptr<Material>& material) {
        const Material* m = material.get();
        if (m && m == last.material) [[likely]] {
            return static_cast<uint16_t>(last.slot); // a tile's faces often share one
        }
        if (m && !materialTable.empty()) { // most are found at the first place they hash to
            const MaterialEntry& entry = materialTable[HashOf(m) & (materialTable.size() - 1)];
            if (entry.material == m) {
                last = entry;
                return static_cast<uint16_t>(entry.slot);
            }
        }
        return FindMaterialSlot(material);
    }
    [[gnu::noinline]] uint16_t FindMaterialSlot(const std::shared_ptr<Material>& material) {
        const Material* m = material.get();
        if (m && !materialTable.empty()) {
            const size_t mask = materialTable.size() - 1;
            for (size_t at = HashOf(m) & mask; materialTable[at].material; at = (at + 1) & mask) {
                if (materialTable[at].material == m) {
                    last = materialTable[at];
                    return static_cast<uint16_t>(last.slot);
                }
            }
        }
        const uint16_t slot = AddMaterial(material);
        if (m) {
            last = {m, slot};
        }
        return slot;
    }
    uint16_t AddMaterial(const std::shared_ptr<Material>& material) {
        if (!material) {
            if (noneSlot < 0) {
                noneSlot = static_cast<int32_t>(materials.size());
                materials.push_back(nullptr);
            }
            return static_cast<uint16_t>(noneSlot);
        }
        if (2 * (materials.size() + 1) > materialTable.size()) {
            GrowMaterialTable();
        }
        const auto slot = static_cast<uint32_t>(materials.size());
        materials.push_back(material);
        Place({material.get(), slot});
        return static_cast<uint16_t>(slot);
    }
    void Place(MaterialEntry entry) {
        const size_t mask = materialTable.size() - 1;
        size_t at = HashOf(entry.material) & mask;
        while (materialTable[at].material) {
            at = (at + 1) & mask;
        }
        materialTable[at] = entry;
    }
    void GrowMaterialTable() {
        materialTable.assign(std::max<size_t>(64, 2 * materialTable.size()), {});
        for (size_t slot = 0; slot < materials.size(); ++slot) {
            if (materials[slot]) {
                Place({materials[slot].get(), static_cast<uint32_t>(slot)});
            }
        }
    }
    void Clear() {
        DropWritten(*this);
        auto s = mesh->EditStreams();
        s.vertices.clear();
        s.normals.clear();
        s.uvs.clear();
        local.clear();
        triangles.clear();
        triangleMaterial.clear();
        triangleSubMesh.clear();
        materials.clear();
        std::fill(materialTable.begin(), materialTable.end(), MaterialEntry{});
        last = {};
        noneSlot = -1;
        liveVertices = 0;
        liveTriangles = 0;
    }
    void Pack();
    void Rebuild();
    // Room for this many more vertices and triangles, made at once.
    void Reserve(size_t vertices, size_t triangles);
    // The sizes of the open piece's own streams, when it is one of this cell's.
    void CommitOpen();
    // That, and the vertex streams written so far into the mesh: for a reader of the cell.
    void Settle();
};

namespace {

constexpr size_t kMaxMaterialsPerCell = 0xFFFF;

using Cells = StaticCellRegistry<StaticPieceCell>;

// A vec3 in four lanes (the last unused), so that a face's vertices and normals take one vector operation where
// glm takes three scalar ones: each lane sees the very operations of glm's, in its order, so the results are the same
// bit for bit.
using Lanes = float __attribute__((vector_size(16)));

Lanes ToLanes(const glm::vec3& v) {
    return Lanes{v.x, v.y, v.z, 0.0f};
}

glm::vec3 ToVec3(Lanes l) {
    return {l[0], l[1], l[2]};
}

// a == b in every lane, as floats compare.
bool Same(Lanes a, Lanes b) {
#if defined(__SSE__)
    return _mm_movemask_ps(_mm_cmpeq_ps(a, b)) == 0xF;
#else
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
#endif
}

// xy's first two lanes, then z and 0.
Lanes WithZ(Lanes xy, float z) {
#if defined(__SSE__)
    return _mm_movelh_ps(xy, _mm_set_ss(z));
#else
    return Lanes{xy[0], xy[1], z, 0.0f};
#endif
}

// Writes l's vec3 at `out` in one store, with its fourth lane over the next vec3's x: a stream's vertices are written
// in order and it holds one more than it is given, so that lane is written again or never read.
void Store(glm::vec3* out, Lanes l) {
    std::memcpy(static_cast<void*>(out), &l, sizeof l);
}

// glm::cross.
Lanes Cross(Lanes a, Lanes b) {
    const Lanes aYZX = __builtin_shufflevector(a, a, 1, 2, 0, 3);
    const Lanes aZXY = __builtin_shufflevector(a, a, 2, 0, 1, 3);
    const Lanes bYZX = __builtin_shufflevector(b, b, 1, 2, 0, 3);
    const Lanes bZXY = __builtin_shufflevector(b, b, 2, 0, 1, 3);
    return aYZX * bZXY - aZXY * bYZX;
}

// glm::normalize, and none for a zero vector.
Lanes UnitLanes(Lanes n) {
    const Lanes square = n * n;
    const float len = std::sqrt(square[0] + square[1] + square[2]);
    return len > 0.0f ? n * (1.0f / len) : Lanes{};
}

// Grows the box (lo, hi) by n points, held in registers meanwhile.
[[gnu::always_inline]] inline void Widen(Lanes& lo, Lanes& hi, const Lanes* w, size_t n) {
    Lanes a = lo;
    Lanes b = hi;
    for (size_t i = 0; i < n; ++i) {
#if defined(__SSE__)
        a = _mm_min_ps(w[i], a); // one instruction where the comparison takes four
        b = _mm_max_ps(w[i], b);
#else
        a = w[i] < a ? w[i] : a;
        b = w[i] > b ? w[i] : b;
#endif
    }
    lo = a;
    hi = b;
}

// The piece being written face by face and its frame, and the vertex streams written so far into `cell`, the cell
// of the last piece written so: they go to the cell's mesh at once when it is read or another cell is written. The
// rest of a face is written straight into its cell. The stores' sizes are their capacities: a face grows each by its
// whole size with one check, and their storage is kept between pieces and levels.
struct OpenPiece {
    StaticPiece* piece = nullptr;
    StaticPieceCell* cell = nullptr;
    struct Frame {
        Lanes c0{}, c1{}, c2{}, c3{};
        float facing = 1.0f; // -1 when the frame mirrors

        // model * (p, 1) in the order of the spans' write, so both ways of writing give the same vertices.
        Lanes World(const glm::vec3& p) const { return (c0 * p.x + c1 * p.y) + (c2 * p.z + c3); }
        // A triangle's area-weighted normal, facing as front faces wind. The cross product of its world edges is
        // det(M) times its normal matrix times the local one: the normal as the spans' write turns it, once
        // normalised.
        Lanes TriangleNormal(Lanes a, Lanes b, Lanes c) const {
            return facing * (kClockwiseFrontFaces ? Cross(b - a, c - a) : Cross(c - a, b - a));
        }
        // The sum of the normals of (a, b, c) and (a, c, d): the cross product of the quad's diagonals.
        Lanes QuadNormal(Lanes a, Lanes b, Lanes c, Lanes d) const {
            return facing * (kClockwiseFrontFaces ? Cross(c - a, d - b) : Cross(d - b, c - a));
        }
    };
    Frame frame;
    std::vector<glm::vec3> world, normals;
    std::vector<glm::vec2> uvs;
    size_t vertices = 0;
    // The open piece's cell's own streams, written past their sizes up to the room (counted from the cell's first
    // vertex and triangle), their sizes committed when the piece closes or a reader comes.
    glm::vec3* local = nullptr;
    uint32_t* indices = nullptr;
    uint16_t* materials = nullptr;
    uint16_t* subMeshes = nullptr;
    size_t vertexRoom = 0;
    size_t triangleRoom = 0;
    Lanes lo{}; // the open piece's world box so far
    Lanes hi{};
    // Grows it by a face's world vertices.
    void Bound(const Lanes* w, size_t n) { Widen(lo, hi, w, n); }

    // The cell's own streams as they are stored now: a piece that follows another in the same cell makes no room.
    void Aim(StaticPieceCell& into) {
        cell = &into;
        local = into.local.data();
        indices = into.triangles.data();
        materials = into.triangleMaterial.data();
        subMeshes = into.triangleSubMesh.data();
        vertexRoom = into.local.capacity();
        triangleRoom = std::min({into.triangles.capacity() / 3, into.triangleMaterial.capacity(),
                                 into.triangleSubMesh.capacity()});
    }
    // Room for n more vertices, the open piece's next being the cell's v, and k more triangles after t; the vertex
    // streams hold one vertex more, which Store writes into.
    void Room(size_t v, size_t n, size_t t, size_t k) {
        if (vertices + n >= world.size() || v + n >= vertexRoom || t + k > triangleRoom) [[unlikely]] {
            Grow(v, n, t, k);
        }
    }
    // Out of line, so that the check above goes inline into every face's write.
    [[gnu::noinline]] void Grow(size_t v, size_t n, size_t t, size_t k) {
        if (vertices + n >= world.size()) {
            const size_t size = std::max(2 * world.size(), vertices + n + 64);
            world.resize(size);
            normals.resize(size);
            uvs.resize(size);
        }
        // The room is the streams' whole storage, so that the next growth, not the next piece, comes back here.
        if (v + n >= vertexRoom) {
            local = cell->local.Reserve(v + n + 1, v);
            vertexRoom = cell->local.capacity();
        }
        if (t + k > triangleRoom) {
            indices = cell->triangles.Reserve(3 * (t + k), 3 * t);
            materials = cell->triangleMaterial.Reserve(t + k, t);
            subMeshes = cell->triangleSubMesh.Reserve(t + k, t);
            triangleRoom = std::min({cell->triangles.capacity() / 3, cell->triangleMaterial.capacity(),
                                     cell->triangleSubMesh.capacity()});
        }
    }
};
OpenPiece openPiece;

void FlushWritten(StaticPieceCell& cell) {
    OpenPiece& o = openPiece;
    if (o.cell != &cell || o.vertices == 0) {
        return;
    }
    auto s = cell.mesh->EditStreams();
    const auto n = static_cast<ptrdiff_t>(o.vertices);
    s.vertices.insert(s.vertices.end(), o.world.begin(), o.world.begin() + n);
    s.normals.insert(s.normals.end(), o.normals.begin(), o.normals.begin() + n);
    s.uvs.insert(s.uvs.end(), o.uvs.begin(), o.uvs.begin() + n);
    o.vertices = 0;
}

void DropWritten(const StaticPieceCell& cell) {
    if (openPiece.cell == &cell) {
        openPiece.vertices = 0;
    }
}

// Never destroyed: its meshes would otherwise go after the render resources' listeners at exit.
Cells& AllCells() {
    static Cells& cells = *new Cells;
    return cells;
}

// Room asked for cells not made yet, by key.
struct CellRoom {
    size_t vertices = 0;
    size_t triangles = 0;
};
std::unordered_map<uint64_t, CellRoom> pendingRoom;

// The cell of the last piece written: a builder writes a tile's pieces one after another.
struct LastCell {
    uint64_t key = 0;
    StaticPieceCell* cell = nullptr;
};
LastCell lastCell;

const bool registered = Statics::Register([] {
    if (openPiece.piece) {
        openPiece.piece->Close();
    }
    if (openPiece.cell) {
        openPiece.cell->Settle();
    }
    openPiece.cell = nullptr;
    lastCell = {};
    pendingRoom.clear();
    AllCells().PruneEmpty();
});

StaticPieceCell& CellAt(glm::vec3 position) {
    const uint64_t key = Cells::Key(position);
    if (lastCell.cell && lastCell.key == key) {
        return *lastCell.cell;
    }
    StaticPieceCell& cell = AllCells().At(position, [key](StaticPieceCell& made) {
        made.mesh = Mesh::Create();
        made.mesh->name = "Static cell";
        if (const auto room = pendingRoom.find(key); room != pendingRoom.end()) {
            // Twice the room: a level switch writes its pieces beside those of the level it leaves, so the
            // storage comes to hold two levels anyway.
            made.Reserve(2 * room->second.vertices, 2 * room->second.triangles);
            pendingRoom.erase(room);
        }
    });
    lastCell = {key, &cell};
    return cell;
}

// A forward iterator over f(0), ..., f(n - 1), so that a vector appends a computed stream in one growth and one
// pass: no zero fill first, no second pass to overwrite it.
template <typename F> struct Computed {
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

template <typename T, typename F> void AppendComputed(std::vector<T>& out, size_t n, const F& f) {
    out.insert(out.end(), Computed<F>{&f, 0}, Computed<F>{&f, n});
}

// The turn of a piece's frame: its normal matrix, whether it keeps lengths (no scale), so that unit normals need no
// normalising, and whether it mirrors, which turns the cross products of its edges around. The pieces under one
// anchor share their turn: it is worked out once for all of them.
struct Turn {
    glm::mat3 turn{0.0f};
    glm::mat3 normalMatrix{0.0f};
    bool rigid = false;
    bool mirrors = false;
};
const Turn& TurnOf(const glm::mat4& model) {
    static Turn last;
    if (const glm::mat3 turn(model); turn != last.turn) {
        last.turn = turn;
        last.normalMatrix = glm::inverseTranspose(turn);
        last.mirrors = glm::determinant(turn) < 0.0f;
        const glm::mat3& n = last.normalMatrix;
        const auto unit = [](const glm::vec3& c) { return std::abs(glm::dot(c, c) - 1.0f) < 1e-6f; };
        const auto square = [](const glm::vec3& a, const glm::vec3& b) { return std::abs(glm::dot(a, b)) < 1e-6f; };
        last.rigid =
            unit(n[0]) && unit(n[1]) && unit(n[2]) && square(n[0], n[1]) && square(n[1], n[2]) && square(n[0], n[2]);
    }
    return last;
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

void StaticPieceCell::CommitOpen() {
    const StaticPiece* piece = openPiece.piece;
    if (!piece || piece->cell_ != this) {
        return;
    }
    const size_t v = piece->firstVertex_ + piece->vertexCount_;
    const size_t t = piece->firstTriangle_ + piece->triangleCount_;
    local.Commit(v);
    triangles.Commit(3 * t);
    triangleMaterial.Commit(t);
    triangleSubMesh.Commit(t);
    openPiece.vertexRoom = v;
    openPiece.triangleRoom = t;
}

void StaticPieceCell::Settle() {
    CommitOpen();
    FlushWritten(*this);
}

void StaticPieceCell::Pack() {
    Settle();
    // In place, the pieces taken in the order of their ranges, so each moves towards the front: the streams keep
    // their storage for the next level, and a level switch's pieces written after the previous level's move once.
    static std::vector<StaticPiece*> byPlace;
    byPlace.assign(members.begin(), members.end());
    std::sort(byPlace.begin(), byPlace.end(),
              [](const StaticPiece* a, const StaticPiece* b) { return a->firstVertex_ < b->firstVertex_; });
    auto s = mesh->EditStreams();
    size_t v = 0;
    size_t t = 0;
    for (StaticPiece* piece : byPlace) {
        const size_t v0 = piece->firstVertex_;
        const size_t t0 = piece->firstTriangle_;
        const size_t vn = piece->vertexCount_;
        const size_t tn = piece->triangleCount_;
        if (v0 != v) {
            std::copy_n(s.vertices.begin() + static_cast<ptrdiff_t>(v0), vn,
                        s.vertices.begin() + static_cast<ptrdiff_t>(v));
            std::copy_n(s.normals.begin() + static_cast<ptrdiff_t>(v0), vn,
                        s.normals.begin() + static_cast<ptrdiff_t>(v));
            std::copy_n(s.uvs.begin() + static_cast<ptrdiff_t>(v0), vn, s.uvs.begin() + static_cast<ptrdiff_t>(v));
            std::copy_n(local.begin() + v0, vn, local.begin() + v);
        }
        if (t0 != t) {
            std::copy_n(triangles.begin() + 3 * t0, 3 * tn, triangles.begin() + 3 * t);
            std::copy_n(triangleMaterial.begin() + t0, tn, triangleMaterial.begin() + t);
            std::copy_n(triangleSubMesh.begin() + t0, tn, triangleSubMesh.begin() + t);
        }
        piece->firstVertex_ = static_cast<uint32_t>(v);
        piece->firstTriangle_ = static_cast<uint32_t>(t);
        v += vn;
        t += tn;
    }
    byPlace.clear();
    s.vertices.resize(v);
    s.normals.resize(v);
    s.uvs.resize(v);
    local.Truncate(v);
    triangles.Truncate(3 * t);
    triangleMaterial.Truncate(t);
    triangleSubMesh.Truncate(t);
}

void StaticPieceCell::Rebuild() {
    Settle();
    static Scratch s;
    dirty = false;
    draws.clear();
    if (members.empty()) {
        Clear();
        (void)mesh->CopyIndices({}, {});
        mesh->StreamsEdited();
        return;
    }
    if (local.size() > 2 * liveVertices + 1024 && !(openPiece.piece && openPiece.piece->cell_ == this)) {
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
    (void)mesh->CopyIndices(s.indices, s.counts);
}

StaticPiece::~StaticPiece() {
    Leave();
}

void StaticPiece::Leave() {
    Close();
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

bool StaticPiece::Write(std::span<const glm::vec3> vertices, std::span<const glm::vec3> normals,
                        std::span<const glm::vec2> uvs, std::span<const uint32_t> indices,
                        std::span<const uint32_t> counts, std::span<const uint16_t> materialOf,
                        std::span<const std::shared_ptr<Material>* const> palette) {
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
    static std::vector<const std::shared_ptr<Material>*> held;
    held.clear();
    for (const auto& material : materials) {
        held.push_back(&material);
    }
    return Append(vertices, normals, uvs, indices, counts, materialOf, held);
}

bool StaticPiece::Append(std::span<const glm::vec3> vertices, std::span<const glm::vec3> normals,
                         std::span<const glm::vec2> uvs, std::span<const uint32_t> indices,
                         std::span<const uint32_t> counts, std::span<const uint16_t> materialOf,
                         std::span<const std::shared_ptr<Material>* const> materials) {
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
    if (!Enter(counts.size(), transform().localToWorldMatrix())) {
        return false;
    }
    StaticPieceCell& cell = *cell_;
    cell.Settle(); // a write by spans goes straight into the mesh
    auto s = cell.mesh->EditStreams();
    vertexCount_ = static_cast<uint32_t>(vertices.size());
    triangleCount_ = static_cast<uint32_t>(total / 3);
    subMeshCount_ = static_cast<int>(counts.size());
    cell.liveVertices += vertexCount_;
    cell.liveTriangles += triangleCount_;

    const auto unit = [](const glm::vec3& c) { return std::abs(glm::dot(c, c) - 1.0f) < 1e-6f; };
    const glm::mat4& model = transform().localToWorldMatrix();
    const Turn& turn = TurnOf(model);
    const bool hasNormals = normals.size() == vertices.size();
    const bool hasUVs = uvs.size() == vertices.size();
    const size_t n = vertices.size();
    // model * (p, 1) and normalMatrix * n in glm's order of operations, so the sums come out the same, without
    // the fourth row: a level's hundred thousand vertices go through here.
    const glm::vec3 c0(model[0]), c1(model[1]), c2(model[2]), c3(model[3]);
    const glm::mat3 nm = turn.normalMatrix;
    const bool rigid = turn.rigid;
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
    cell.local.Append(vertices.data(), n);
    cell.triangles.Append(indices.data(), total);
    uint16_t* triangleMaterial = cell.triangleMaterial.Grow(triangleCount_);
    uint16_t* triangleSubMesh = cell.triangleSubMesh.Grow(triangleCount_);
    for (size_t k = 0; k < counts.size(); ++k) {
        static const std::shared_ptr<Material> none;
        const size_t of = materialOf.empty() ? k : materialOf[k];
        const uint16_t material = cell.MaterialSlot(of < materials.size() && materials[of] ? *materials[of] : none);
        for (uint32_t t = counts[k] / 3; t > 0; --t) {
            *triangleMaterial++ = material;
            *triangleSubMesh++ = static_cast<uint16_t>(k);
        }
    }
    hidden_ = !isActiveAndEnabled();
    return true;
}

StaticPieceCell* StaticPiece::Enter(size_t subMeshes, const glm::mat4& model) {
    if (cell_) {
        LogErrorf("Static piece '{}' is written once; build it again to change it", sceneObject().name());
        return nullptr;
    }
    if (openPiece.piece) {
        LogErrorf("Static piece '{}' is not written while '{}' is open", sceneObject().name(),
                  openPiece.piece->sceneObject().name());
        return nullptr;
    }
    StaticPieceCell& cell = CellAt(glm::vec3(model[3]));
    if (cell.materials.size() + subMeshes > kMaxMaterialsPerCell) {
        LogErrorf("Static piece '{}': its cell holds too many materials", sceneObject().name());
        return nullptr;
    }
    if (cell.local.size() > 2 * cell.liveVertices + 1024) {
        cell.Pack(); // the holes of pieces gone outgrow what is live
    }
    cell_ = &cell;
    member_ = static_cast<uint32_t>(cell.members.size());
    cell.members.push_back(this);
    cell.dirty = true;
    firstVertex_ = static_cast<uint32_t>(cell.local.size());
    firstTriangle_ = static_cast<uint32_t>(cell.triangleMaterial.size());
    vertexCount_ = 0;
    triangleCount_ = 0;
    subMeshCount_ = 0;
    return &cell;
}

void StaticPieceCell::Reserve(size_t vertices, size_t triangles) {
    Settle();
    StaticPieceCell& cell = *this;
    auto s = cell.mesh->EditStreams();
    const size_t v = s.vertices.size() + vertices;
    s.vertices.reserve(v);
    s.normals.reserve(v);
    s.uvs.reserve(v);
    (void)cell.local.Reserve(cell.local.size() + vertices, 0);
    const size_t t = cell.triangleMaterial.size() + triangles;
    (void)cell.triangles.Reserve(3 * t, 0);
    (void)cell.triangleMaterial.Reserve(t, 0);
    (void)cell.triangleSubMesh.Reserve(t, 0); // an open piece here finds its moved storage as its next face grows
}

void StaticPiece::Reserve(glm::vec3 worldPosition, size_t vertices, size_t triangles) {
    const uint64_t key = Cells::Key(worldPosition);
    if (const auto found = AllCells().byKey.find(key); found != AllCells().byKey.end()) {
        found->second->Reserve(vertices, triangles);
        return;
    }
    // Made when the cell is first written, so that cells keep the order of their first pieces.
    CellRoom& room = pendingRoom[key];
    room.vertices = std::max(room.vertices, vertices);
    room.triangles = std::max(room.triangles, triangles);
}

bool StaticPiece::Open(size_t vertices) {
    const glm::mat4& model = transform().localToWorldMatrix();
    StaticPieceCell* cell = Enter(0, model);
    if (!cell) {
        return false;
    }
    OpenPiece& o = openPiece;
    if (o.cell && o.cell != cell) {
        o.cell->Settle();
    }
    o.piece = this;
    o.Aim(*cell);
    const Lanes c0 = ToLanes(glm::vec3(model[0]));
    const Lanes c1 = ToLanes(glm::vec3(model[1]));
    const Lanes c2 = ToLanes(glm::vec3(model[2]));
    // The pieces under one anchor share their turn, and so whether it mirrors.
    if (!Same(c0, o.frame.c0) || !Same(c1, o.frame.c1) || !Same(c2, o.frame.c2)) {
        o.frame.facing = TurnOf(model).mirrors ? -1.0f : 1.0f;
    }
    o.frame.c0 = c0;
    o.frame.c1 = c1;
    o.frame.c2 = c2;
    o.frame.c3 = ToLanes(glm::vec3(model[3]));
    constexpr size_t kMostHinted = 4096; // a hint, not a promise: room past it is made as faces come
    vertices = std::min(vertices, kMostHinted);
    o.Room(firstVertex_, vertices, firstTriangle_, vertices / 2);
    constexpr float kFar = std::numeric_limits<float>::max();
    o.lo = Lanes{kFar, kFar, kFar, kFar};
    o.hi = -o.lo;
    hidden_ = !isActiveAndEnabled();
    return true;
}

void StaticPiece::Close() {
    if (openPiece.piece != this) {
        return;
    }
    cell_->CommitOpen();
    cell_->liveVertices += vertexCount_;
    cell_->liveTriangles += triangleCount_;
    openPiece.piece = nullptr;
    bounded_ = vertexCount_ > 0;
    worldLo_ = ToVec3(openPiece.lo);
    worldHi_ = ToVec3(openPiece.hi);
}

bool StaticPiece::worldBounds(glm::vec3& lo, glm::vec3& hi) const {
    if (!bounded_ || !cell_) {
        return false;
    }
    lo = worldLo_;
    hi = worldHi_;
    return true;
}

StaticPiece::Place StaticPiece::MakeRoom(size_t vertices, size_t triangles) {
    const Place at{firstVertex_ + vertexCount_, firstTriangle_ + triangleCount_};
    openPiece.Room(at.vertex, vertices, at.triangle, triangles);
    return at;
}

bool StaticPiece::NextSubMesh(const std::shared_ptr<Material>& material, uint16_t& slot, uint16_t& subMesh) {
    if (openPiece.piece != this) {
        LogErrorf("Static piece '{}': a face is written only while the piece is open", sceneObject().name());
        return false;
    }
    if (subMeshCount_ >= 0xFFFF || cell_->materials.size() >= kMaxMaterialsPerCell) {
        LogErrorf("Static piece '{}': no room for another face", sceneObject().name());
        return false;
    }
    slot = cell_->MaterialSlot(material);
    subMesh = static_cast<uint16_t>(subMeshCount_++);
    return true;
}

namespace {

// Where the open piece's next quads go, and its world box so far: held in registers across a box's quads rather
// than read back from the open piece (which the stores might alias) for each.
struct QuadOut {
    glm::vec3* world;
    glm::vec3* normals;
    glm::vec2* uvs;
    glm::vec3* local;
    uint32_t* indices;
    uint16_t* materials;
    uint16_t* subMeshes;
    Lanes lo, hi;

    // From vertex `at` of the written streams and v0 of the cell's, triangle t0. The room is made.
    QuadOut(OpenPiece& o, size_t at, size_t v0, size_t t0)
        : world(o.world.data() + at), normals(o.normals.data() + at), uvs(o.uvs.data() + at), local(o.local + v0),
          indices(o.indices + 3 * t0), materials(o.materials + t0), subMeshes(o.subMeshes + t0), lo(o.lo), hi(o.hi) {}
    void End(OpenPiece& o) const {
        o.lo = lo;
        o.hi = hi;
    }
};

// A quad of the open piece, v in its own frame and w in the world, k being its first vertex's number within the piece.
[[gnu::always_inline]] inline void WriteQuad(QuadOut& out, const OpenPiece::Frame& f, const Lanes* w, const Lanes* v,
                                             const glm::vec2* uv, bool flat, uint16_t slot, uint16_t subMesh,
                                             uint32_t k) {
    glm::vec3* world = out.world;
    glm::vec2* uvs = out.uvs;
    glm::vec3* local = out.local;
    for (size_t i = 0; i < 4; ++i) {
        Store(world + i, w[i]);
        Store(local + i, v[i]);
        uvs[i] = uv[i];
    }
    Widen(out.lo, out.hi, w, 4);
    // The area-weighted sums of (0, 1, 2) and (0, 2, 3): vertices 0 and 2 share theirs, and on a flat quad every
    // vertex has the same.
    const Lanes shared = UnitLanes(f.QuadNormal(w[0], w[1], w[2], w[3]));
    glm::vec3* normals = out.normals;
    Store(normals, shared);
    Store(normals + 1, flat ? shared : UnitLanes(f.TriangleNormal(w[0], w[1], w[2])));
    Store(normals + 2, shared);
    Store(normals + 3, flat ? shared : UnitLanes(f.TriangleNormal(w[0], w[2], w[3])));
    uint32_t* triangles = out.indices;
    triangles[0] = k;
    triangles[1] = k + 1;
    triangles[2] = k + 2;
    triangles[3] = k;
    triangles[4] = k + 2;
    triangles[5] = k + 3;
    out.materials[0] = slot;
    out.materials[1] = slot;
    out.subMeshes[0] = subMesh;
    out.subMeshes[1] = subMesh;
    out.world += 4;
    out.normals += 4;
    out.uvs += 4;
    out.local += 4;
    out.indices += 6;
    out.materials += 2;
    out.subMeshes += 2;
}

// A face of N vertices (n when N is 0) drawn as the one triangle t over three distinct ones: they take its normal
// (the sum of its one normal), the others none.
template <size_t N>
[[gnu::always_inline]] inline void WriteLoneTriangle(OpenPiece& o, const glm::vec3* v, const glm::vec2* uv,
                                                     const uint32_t* t, uint16_t slot, uint16_t subMesh, size_t at,
                                                     size_t v0, size_t t0, uint32_t k, size_t n = N) {
    const OpenPiece::Frame& f = o.frame;
    glm::vec3* world = o.world.data() + at;
    glm::vec3* normals = o.normals.data() + at;
    glm::vec2* uvs = o.uvs.data() + at;
    glm::vec3* local = o.local + v0;
    std::array<Lanes, N == 0 ? StaticPiece::kMaxFaceVertices : N> w;
    for (size_t i = 0; i < n; ++i) {
        w[i] = f.World(v[i]);
        Store(world + i, w[i]);
        Store(local + i, ToLanes(v[i]));
        uvs[i] = uv[i];
        Store(normals + i, Lanes{});
    }
    o.Bound(w.data(), n);
    const glm::vec3 normal = ToVec3(UnitLanes(Lanes{} + f.TriangleNormal(w[t[0]], w[t[1]], w[t[2]])));
    uint32_t* out = o.indices + 3 * t0;
    for (size_t j = 0; j < 3; ++j) {
        normals[t[j]] = normal;
        out[j] = k + t[j];
    }
    o.materials[t0] = slot;
    o.subMeshes[t0] = subMesh;
}

} // namespace

void StaticPiece::AddQuad(const std::array<glm::vec3, 4>& v, const std::array<glm::vec2, 4>& uv,
                          const std::shared_ptr<Material>& material, bool flat) {
    uint16_t slot = 0;
    uint16_t subMesh = 0;
    if (!NextSubMesh(material, slot, subMesh)) {
        return;
    }
    OpenPiece& o = openPiece;
    const auto [v0, t0] = MakeRoom(4, 2);
    const OpenPiece::Frame f = o.frame; // held in registers while the streams are written
    Lanes w[4];
    Lanes own[4];
    for (size_t i = 0; i < 4; ++i) {
        w[i] = f.World(v[i]);
        own[i] = ToLanes(v[i]);
    }
    QuadOut out(o, o.vertices, v0, t0);
    WriteQuad(out, f, w, own, uv.data(), flat, slot, subMesh, vertexCount_);
    out.End(o);
    o.vertices += 4;
    vertexCount_ += 4;
    triangleCount_ += 2;
}

void StaticPiece::AddTriangle(const std::array<glm::vec3, 3>& v, const std::array<glm::vec2, 3>& uv,
                              const std::shared_ptr<Material>& material) {
    uint16_t slot = 0;
    uint16_t subMesh = 0;
    if (!NextSubMesh(material, slot, subMesh)) {
        return;
    }
    OpenPiece& o = openPiece;
    const auto [v0, t0] = MakeRoom(3, 1);
    // As a lone triangle of AddFace: each vertex's normal is the sum of the one triangle's.
    const OpenPiece::Frame f = o.frame;
    const size_t at = o.vertices;
    glm::vec3* world = o.world.data() + at;
    glm::vec3* normals = o.normals.data() + at;
    glm::vec2* uvs = o.uvs.data() + at;
    glm::vec3* local = o.local + v0;
    Lanes w[3];
    for (size_t i = 0; i < 3; ++i) {
        w[i] = f.World(v[i]);
        Store(world + i, w[i]);
        Store(local + i, ToLanes(v[i]));
        uvs[i] = uv[i];
    }
    o.Bound(w, 3);
    const Lanes normal = UnitLanes(Lanes{} + f.TriangleNormal(w[0], w[1], w[2]));
    const uint32_t k = vertexCount_;
    uint32_t* out = o.indices + 3 * t0;
    for (size_t j = 0; j < 3; ++j) {
        Store(normals + j, normal);
        out[j] = k + static_cast<uint32_t>(j);
    }
    o.materials[t0] = slot;
    o.subMeshes[t0] = subMesh;
    o.vertices += 3;
    vertexCount_ += 3;
    triangleCount_ += 1;
}

void StaticPiece::AddBoxQuads(const std::array<glm::vec2, 4>& corners, std::span<const BoxQuad> quads) {
    static const std::shared_ptr<Material> none;
    const size_t n = quads.size();
    StaticPieceCell* cell = cell_;
    if (openPiece.piece != this || subMeshCount_ + n > 0xFFFF || cell->materials.size() + n > kMaxMaterialsPerCell)
        [[unlikely]] {
        for (const BoxQuad& q : quads) { // one by one, each refused as AddQuad refuses it
            std::array<glm::vec3, 4> v;
            for (size_t i = 0; i < 4; ++i) {
                v[i] = {corners[q.corner[i] & 3].x, corners[q.corner[i] & 3].y, q.z[i]};
            }
            AddQuad(v, q.uv, q.material ? *q.material : none, q.flat);
        }
        return;
    }
    OpenPiece& o = openPiece;
    const auto [v0, t0] = MakeRoom(4 * n, 2 * n);
    const OpenPiece::Frame f = o.frame;
    // World(p) is (c0 x + c1 y) + (c2 z + c3): the first sum is the corner's, the same for all its vertices.
    Lanes across[4];
    Lanes at2[4]; // the corner's x and y in the first two lanes
    for (size_t c = 0; c < 4; ++c) {
        across[c] = f.c0 * corners[c].x + f.c1 * corners[c].y;
        at2[c] = Lanes{corners[c].x, corners[c].y, 0.0f, 0.0f};
    }
    QuadOut out(o, o.vertices, v0, t0);
    for (size_t i = 0; i < n; ++i) {
        const BoxQuad& q = quads[i];
        const uint16_t slot = cell->MaterialSlot(q.material ? *q.material : none);
        Lanes w[4];
        Lanes v[4];
        for (size_t j = 0; j < 4; ++j) {
            const size_t c = q.corner[j] & 3;
            w[j] = across[c] + (f.c2 * q.z[j] + f.c3);
            v[j] = WithZ(at2[c], q.z[j]);
        }
        WriteQuad(out, f, w, v, q.uv.data(), q.flat, slot, static_cast<uint16_t>(subMeshCount_ + static_cast<int>(i)),
                  vertexCount_ + static_cast<uint32_t>(4 * i));
    }
    out.End(o);
    o.vertices += 4 * n;
    vertexCount_ += static_cast<uint32_t>(4 * n);
    triangleCount_ += static_cast<uint32_t>(2 * n);
    subMeshCount_ += static_cast<int>(n);
}

void StaticPiece::AddFace(std::span<const glm::vec3> v, std::span<const glm::vec2> uv,
                          std::span<const uint32_t> triangles, const std::shared_ptr<Material>& material) {
    const size_t n = v.size();
    bool inside = true;
    for (const uint32_t i : triangles) {
        inside &= i < n;
    }
    if (n > kMaxFaceVertices || uv.size() != n || triangles.size() % 3 != 0 || !inside) {
        LogErrorf("Static piece '{}': a face of {} vertices, {} uvs and {} indices is dropped", sceneObject().name(), n,
                  uv.size(), triangles.size());
        return;
    }
    uint16_t slot = 0;
    uint16_t subMesh = 0;
    if (!NextSubMesh(material, slot, subMesh)) {
        return;
    }
    OpenPiece& o = openPiece;
    const size_t count = triangles.size() / 3;
    const auto [v0, t0] = MakeRoom(n, count);
    if (const uint32_t* t = triangles.data(); count == 1 && t[0] != t[1] && t[1] != t[2] && t[0] != t[2]) {
        // A lone triangle (a slope's side, a diagonal's top), with one normal for its three vertices.
        if (n == 3) {
            WriteLoneTriangle<3>(o, v.data(), uv.data(), t, slot, subMesh, o.vertices, v0, t0, vertexCount_);
        } else if (n == 4) {
            WriteLoneTriangle<4>(o, v.data(), uv.data(), t, slot, subMesh, o.vertices, v0, t0, vertexCount_);
        } else {
            WriteLoneTriangle<0>(o, v.data(), uv.data(), t, slot, subMesh, o.vertices, v0, t0, vertexCount_, n);
        }
        o.vertices += n;
        vertexCount_ += static_cast<uint32_t>(n);
        triangleCount_ += 1;
        return;
    }
    const size_t at = o.vertices;
    glm::vec3* world = o.world.data() + at;
    glm::vec3* local = o.local + v0;
    const OpenPiece::Frame f = o.frame;
    std::array<Lanes, kMaxFaceVertices> w;
    for (size_t i = 0; i < n; ++i) {
        w[i] = f.World(v[i]);
        world[i] = ToVec3(w[i]);
        local[i] = v[i];
        o.uvs[at + i] = uv[i];
    }
    o.Bound(w.data(), n);
    const auto k = static_cast<uint32_t>(vertexCount_);
    uint32_t* out = o.indices + 3 * t0;
    std::array<Lanes, kMaxFaceVertices> sum;
    std::fill_n(sum.begin(), n, Lanes{}); // only the face's own: most faces have three or four vertices
    for (size_t i = 0; i < triangles.size(); i += 3) {
        const uint32_t* t = triangles.data() + i;
        const Lanes face = f.TriangleNormal(w[t[0]], w[t[1]], w[t[2]]);
        for (size_t j = 0; j < 3; ++j) {
            sum[t[j]] += face;
            out[i + j] = k + t[j];
        }
    }
    for (size_t i = 0; i < n; ++i) {
        o.normals[at + i] = ToVec3(UnitLanes(sum[i]));
    }
    std::fill_n(o.materials + t0, count, slot);
    std::fill_n(o.subMeshes + t0, count, subMesh);
    o.vertices += n;
    vertexCount_ += static_cast<uint32_t>(n);
    triangleCount_ += static_cast<uint32_t>(count);
}

std::span<const glm::vec3> StaticPiece::worldVertices() const {
    if (!cell_) {
        return {};
    }
    cell_->Settle();
    return std::span<const glm::vec3>(cell_->mesh->vertices()).subspan(firstVertex_, vertexCount_);
}

std::span<const uint32_t> StaticPiece::triangles() const {
    if (!cell_) {
        return {};
    }
    cell_->CommitOpen();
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
    cell_->Settle();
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
