#pragma once

// The physics world's insides, shared by its sources only: game code and public headers never see Bullet.

#include "engine/core/Pool.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

// What a Bullet object or static piece stands for.
enum class ProxyKind : uint8_t {
    Static,     // a solid collider that is not part of a body, as its own Bullet object
    Piece,      // a static non-convex mesh, kept in the static set rather than in Bullet's broadphase
    BodyPart,   // a solid collider moving with a body: met by queries and triggers, not by dynamics
    Trigger,    // meets other colliders for enter and exit only
    Controller, // a character controller's capsule: a kinematic obstacle for bodies
    Body,       // a Rigidbody's Bullet body, made of the solid colliders on its object
    Level,      // the static pieces of one layer as one Bullet object, for bodies to land on
};

struct BodyProxy;
struct ColliderProxy;

struct ProxyTag {
    ProxyKind kind = ProxyKind::Static;
    bool moves = false;                 // moves with a body or a controller, so it can enter triggers
    int levelLayer = 0;                 // a Level's layer
    const SceneObject* owner = nullptr; // colliders of one owner never meet each other
    Collider* collider = nullptr;       // null for a Body or a Level
    Rigidbody* rigidbody = nullptr;     // a Body's component, or a collider's attached body
    ColliderProxy* colliderProxy = nullptr;
    BodyProxy* bodyProxy = nullptr;
};

inline const ProxyTag* TagOf(const btCollisionObject* object) {
    return static_cast<const ProxyTag*>(object->getUserPointer());
}

// Gone for every purpose but its own removal: destroyed, or its object waits for destruction.
inline bool Leaving(const ProxyTag& tag) {
    if (tag.collider) {
        return tag.collider->destroyed() || tag.collider->sceneObject().pendingDestroy();
    }
    if (tag.rigidbody) {
        return tag.rigidbody->destroyed() || tag.rigidbody->sceneObject().pendingDestroy();
    }
    return false;
}

inline int LayerOf(const ProxyTag& tag) {
    if (tag.kind == ProxyKind::Level) {
        return tag.levelLayer;
    }
    return tag.collider ? tag.collider->sceneObject().layer() : tag.rigidbody->sceneObject().layer();
}

inline bool ControllerOff(const ProxyTag& tag) {
    return tag.kind == ProxyKind::Controller &&
           !static_cast<const CharacterController*>(tag.collider)->detectCollisions();
}

inline btVector3 Bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 Gl(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion Bt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat Gl(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// A non-convex mesh of a few triangles: no tree to build, a plain loop to search. The triangles belong to the
// proxy, or are a level piece's.
class SmallMeshShape : public btConcaveShape {
public:
    SmallMeshShape(const btVector3* triangles, int count);
    // The triangles of a level piece, read from its cell's buffers (world space) at every use; a mirrored
    // piece's corners are swapped so their fronts stay where they were.
    SmallMeshShape(const MeshCollider& piece, bool mirrored);
    // Pointed at one level piece after another: the pieces of the static set have no shape of their own.
    SmallMeshShape() { m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE; }
    void ReadPiece(const MeshCollider& piece, bool mirrored, const btVector3& lo, const btVector3& hi);
    // The world box of a level piece's triangles; false for a piece with none.
    static bool PieceBounds(const MeshCollider& piece, btVector3& lo, btVector3& hi);
    static bool PieceBounds(const StaticPiece* piece, btVector3& lo, btVector3& hi);
    static bool PieceTriangle(const MeshCollider& piece, bool mirrored, int index, btVector3 corners[3]);
    // A triangle's corners; false past the end.
    bool Triangle(int index, btVector3 corners[3]) const;
    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;
    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    void setLocalScaling(const btVector3& scaling) override { scaling_ = scaling; }
    const btVector3& getLocalScaling() const override { return scaling_; }
    const char* getName() const override { return "SmallMesh"; }

private:
    const btVector3* triangles_ = nullptr;
    int count_ = 0;
    const MeshCollider* piece_ = nullptr;
    bool mirrored_ = false;
    btVector3 min_;
    btVector3 max_;
    btVector3 scaling_{1, 1, 1};
};

constexpr uint32_t kNoSlot = 0xFFFFFFFFu;

// The objects that carry something (a body, a controller), with a count per hashed slot: every built collider asks
// about its object and those above it, and a level's thousands of pieces carry nothing, so most answers need no
// search.
template <typename T> class OwnerMap {
public:
    bool empty() const { return map_.empty(); }
    T* Find(const SceneObject& object) const {
        if (!marks_[Slot(object)]) {
            return nullptr;
        }
        auto it = map_.find(&object);
        return it == map_.end() ? nullptr : it->second;
    }
    void TryEmplace(const SceneObject& object, T* value) {
        if (map_.try_emplace(&object, value).second) {
            ++marks_[Slot(object)];
        }
    }
    // Forgets the object if it is carrying this value.
    bool Erase(const SceneObject& object, const T* value) {
        auto it = map_.find(&object);
        if (it == map_.end() || it->second != value) {
            return false;
        }
        map_.erase(it);
        --marks_[Slot(object)];
        return true;
    }

private:
    static size_t Slot(const SceneObject& object) {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(&object) * 0x9E3779B97F4A7C15ull) >> 52);
    }
    using Entry = std::pair<const SceneObject* const, T*>;
    std::unordered_map<const SceneObject*, T*, std::hash<const SceneObject*>, std::equal_to<const SceneObject*>,
                       PoolAllocator<Entry>>
        map_;
    std::array<uint32_t, 4096> marks_{};
};

struct ColliderProxy {
    HM_POOLED_NEW
    ProxyTag tag;
    Collider* collider = nullptr;
    size_t index = 0;
    bool dirty = true;
    size_t dirtySlot = 0; // its place in the world's list of dirty colliders while dirty
    bool built = false;   // has a shape, and is in Bullet's world or the static set
    bool invalid = false; // its shape could not be made (logged)
    ColliderShape desc;
    glm::vec3 builtScale{1.0f};
    glm::mat4 lastMatrix{0.0f};
    int lastLayer = 0;
    glm::vec3 offset{0.0f}; // shape centre in the object's frame, scaled
    bool upright = false;   // a controller's capsule does not turn with its object
    // A controller is awake in Bullet only for the steps after it moved: idle, it sleeps, so that bodies resting
    // near it sleep too and their pairs with it cost nothing.
    bool awake = false;
    size_t awakeSlot = 0; // its place in the world's list of awake controllers while awake
    bool movedSinceStep = false;
    BodyProxy* body = nullptr;
    int childIndex = -1;
    btTransform pose = btTransform::getIdentity(); // where the shape is
    // Exact ray test data, in the shape's frame.
    glm::vec3 half{0.0f};
    float radius = 0.0f;
    float halfSegment = 0.0f;
    int axis = 1;
    // Only a mesh of its own needs these: a level's thousands of pieces and primitives make none.
    struct MeshData {
        std::vector<glm::vec4> hullPlanes;
        // Triangles as built (scaled, shape frame), three corners each.
        std::vector<btVector3> triangles;
        std::vector<int> bvhIndices;
        std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
        std::optional<SmallMeshShape> smallMesh;
    };
    std::unique_ptr<MeshData> mesh;
    MeshData& Mesh() {
        if (!mesh) {
            mesh = std::make_unique<MeshData>();
        }
        return *mesh;
    }
    btCollisionShape* shape = nullptr; // the owned one, the small mesh, or a shared one
    std::unique_ptr<btCollisionShape> ownedShape;
    std::unique_ptr<btCollisionObject> object; // null for a piece
    // A level piece in the static set has no shape: its triangles are read from its cell's buffers.
    bool levelPiece = false;
    bool mirrored = false;
    // A piece's place in the static set.
    uint32_t slot = kNoSlot;
    int pieceLayer = 0;
    btVector3 lo{0, 0, 0};
    btVector3 hi{0, 0, 0};
    std::array<int64_t, 4> cells{}; // the cells (x0, x1, z0, z1) of lo and hi

    bool concave() const { return desc.type == ColliderShape::Type::Mesh && !(mesh && !mesh->hullPlanes.empty()); }
    // A non-convex mesh's triangle as built (shape frame); false past the end.
    bool Triangle(int index, btVector3 corners[3]) const {
        if (levelPiece) {
            return SmallMeshShape::PieceTriangle(static_cast<const MeshCollider&>(*collider), mirrored, index, corners);
        }
        if (!mesh) {
            return false;
        }
        if (mesh->smallMesh) {
            return mesh->smallMesh->Triangle(index, corners);
        }
        const std::vector<btVector3>& triangles = mesh->triangles;
        if (index < 0 || static_cast<size_t>(3 * index + 2) >= triangles.size()) {
            return false;
        }
        for (int k = 0; k < 3; ++k) {
            corners[k] = triangles[3 * static_cast<size_t>(index) + static_cast<size_t>(k)];
        }
        return true;
    }
    // Checked for moves at every query, not only at each step.
    bool mover() const { return tag.moves || (tag.kind != ProxyKind::Static && tag.kind != ProxyKind::Piece); }
};

struct BodyProxy {
    HM_POOLED_NEW
    ProxyTag tag;
    Rigidbody* rb = nullptr;
    size_t index = 0;
    bool dirty = true;
    size_t dirtySlot = 0;
    bool inWorld = false;
    std::vector<ColliderProxy*> parts;
    std::unique_ptr<btCompoundShape> compound; // its own, or null for a shared one
    std::unique_ptr<btSphereShape> placeholder;
    std::unique_ptr<btRigidBody> body;
    glm::mat4 lastMatrix{0.0f};
    glm::vec3 lastVelocity{0.0f};
    glm::vec3 lastAngular{0.0f};
    bool kinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode ccd = CollisionDetectionMode::Discrete;
    btTransform preStep = btTransform::getIdentity();
    // Asleep since the last write-back, which zeroed its velocities and set preStep to where it sleeps: until
    // something asks for a change, the steps pass it by.
    bool resting = false;
};

class StaticSet;

// The static pieces of one layer seen by Bullet as one concave shape.
class LevelShape : public btConcaveShape {
public:
    LevelShape(StaticSet& set, int layer) : set_(set), layer_(layer) { m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE; }
    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;
    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    void setLocalScaling(const btVector3&) override {}
    const btVector3& getLocalScaling() const override { return unit_; }
    const char* getName() const override { return "Level"; }

private:
    StaticSet& set_;
    int layer_;
    btVector3 unit_{1, 1, 1};
};

// Static non-convex meshes on a grid of cells over x and z, so that thousands of them cost little to add,
// remove, search and step. Bullet meets them through one LevelShape object per layer.
class StaticSet {
public:
    static constexpr float kCell = 2.4f;

    explicit StaticSet(btCollisionWorld& world) : world_(world) {}
    ~StaticSet();
    StaticSet(const StaticSet&) = delete;
    StaticSet& operator=(const StaticSet&) = delete;

    void Insert(ColliderProxy& p);
    void Remove(ColliderProxy& p);
    // The piece's pose or layer changed.
    void Moved(ColliderProxy& p);
    // Before Bullet runs again: drops contacts on pieces that went or moved, wakes bodies near them, and
    // refreshes the level objects' boxes.
    void Settle(const std::vector<std::unique_ptr<BodyProxy>>& bodies);
    // The slots of removed pieces serve again (their contacts are still dropped by Settle, which knows them as
    // changed): a level switch then fills the slots its teardown left.
    void Reclaim();

    ColliderProxy* Piece(int slot) const {
        return slot >= 0 && static_cast<size_t>(slot) < slots_.size() ? slots_[static_cast<size_t>(slot)] : nullptr;
    }
    size_t size() const { return count_; }
    bool IsLevel(const btCollisionObject* object) const;

    // Calls f(piece) once for each piece whose box meets the given box.
    template <typename F> void ForEachInBox(const btVector3& lo, const btVector3& hi, F&& f) const;
    // Calls f(piece) for the pieces along the ray, cell by cell from the origin, until the ray passes cutoff.
    template <typename F>
    void ForEachAlongRay(const glm::vec3& origin, const glm::vec3& dir, float maxT, const float& cutoff, F&& f) const;

private:
    struct Layer {
        ProxyTag tag;
        std::unique_ptr<LevelShape> shape;
        std::unique_ptr<btCollisionObject> object;
        int count = 0;
        btVector3 lo{0, 0, 0};
        btVector3 hi{0, 0, 0};
        bool inWorld = false;
        bool boundsDirty = false;
        bool shrunk = false; // a piece on the edge of the box went: the box is worked out again in time
        int exactCount = 0;  // the pieces when the box was last exact
    };
    friend class LevelShape;

    // floor(v / kCell), without the library's floor (a call's worth of work where SSE4.1 is not assumed).
    static int64_t CellOf(float v) {
        const float q = v / kCell;
        const auto t = static_cast<int64_t>(q);
        return t - (q < static_cast<float>(t) ? 1 : 0);
    }
    static uint64_t Key(int64_t x, int64_t z) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
    }
    // built: the proxy was built just now, at a flush, so its piece is the one it was built with and the flush's
    // Settle makes the set's box again.
    void Place(ColliderProxy& p, bool built = false);
    void Unplace(ColliderProxy& p);
    static constexpr size_t kCellReserve = 16; // about the pieces of a dense level's 2 by 2 tiles
    // The cells of a window of the grid large enough for a level are one array; any beyond it are in a map.
    static constexpr int64_t kMaxWindowCells = int64_t{1} << 16;
    const std::vector<uint32_t>* FindCell(int64_t x, int64_t z) const {
        const int64_t i = x - windowX_;
        const int64_t j = z - windowZ_;
        if (i >= 0 && i < windowW_ && j >= 0 && j < windowH_) {
            return &window_[static_cast<size_t>(i * windowH_ + j)];
        }
        if (far_.empty()) {
            return nullptr;
        }
        auto it = far_.find(Key(x, z));
        return it == far_.end() ? nullptr : &it->second;
    }
    std::vector<uint32_t>* FindCell(int64_t x, int64_t z) {
        return const_cast<std::vector<uint32_t>*>(std::as_const(*this).FindCell(x, z));
    }
    std::vector<uint32_t>& CellAt(int64_t x, int64_t z);
    bool InWindow(const std::array<int64_t, 4>& cells) const {
        const auto [x0, x1, z0, z1] = cells;
        return x0 >= windowX_ && x1 < windowX_ + windowW_ && z0 >= windowZ_ && z1 < windowZ_ + windowH_;
    }
    // Grows the window over the cells (x0, x1, z0, z1) unless that would make it too large; true if they are in it.
    bool Cover(const std::array<int64_t, 4>& cells) {
        if (InWindow(cells)) {
            return true;
        }
        Grow(cells);
        return InWindow(cells);
    }
    void Grow(const std::array<int64_t, 4>& cells);
    // The counts and boxes of a piece leaving the set; its cell entries stay until PurgeRemoved.
    void Leave(const ColliderProxy& p);
    // Drops the cell entries of the pieces removed since the last purge, before their slots serve again.
    void PurgeRemoved();
    // So many cells lost pieces that the purge passes over all of them.
    bool PurgeAll() const { return 2 * removedCells_ >= window_.size() + far_.size(); }
    // Where a piece was or is, for the bodies near it to wake; past a number of them all wake.
    static constexpr size_t kChangedBoxes = 128;
    void NoteChange(const ColliderProxy& p) {
        if (changedBoxes_.size() <= kChangedBoxes) {
            changedBoxes_.push_back(p.lo);
            changedBoxes_.push_back(p.hi);
        }
    }
    Layer& LayerFor(int layer) {
        const auto& made = layers_[static_cast<size_t>(layer & 31)];
        return made ? *made : MakeLayer(layer);
    }
    Layer& MakeLayer(int layer);
    bool Visit(uint32_t slot) const {
        if (visited_[slot] == stamp_) {
            return false;
        }
        visited_[slot] = stamp_;
        return true;
    }
    void NextStamp() const;

    btCollisionWorld& world_;
    std::vector<std::vector<uint32_t>> window_; // by (x - windowX_) * windowH_ + (z - windowZ_)
    int64_t windowX_ = 0;
    int64_t windowZ_ = 0;
    int64_t windowW_ = 0;
    int64_t windowH_ = 0;
    std::unordered_map<uint64_t, std::vector<uint32_t>> far_;
    std::vector<uint32_t> oversize_; // pieces spanning too many cells, met by every search
    std::vector<ColliderProxy*> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> pendingFree_;                 // reusable once Settle dropped their contacts and cell entries
    std::vector<std::array<int64_t, 4>> removedRanges_; // the cells (x0, x1, z0, z1) of pieces removed since
    size_t removedCells_ = 0;                           // the last purge, and how many cell lists that makes
    bool purgeAll_ = false;                             // PurgeAll() was true at a removal since the last purge
    std::vector<uint8_t> purging_;                      // by slot, 1 for those being purged (all 0 between purges)
    std::vector<uint32_t> changed_;
    std::vector<uint8_t> changedFlags_;   // Settle's, by slot, kept between calls
    std::vector<btVector3> changedBoxes_; // where changed pieces were and are, for waking bodies
    mutable std::vector<uint32_t> visited_;
    mutable uint32_t stamp_ = 0;
    std::array<std::unique_ptr<Layer>, 32> layers_{};
    size_t count_ = 0;
    btVector3 lo_{0, 0, 0};
    btVector3 hi_{0, 0, 0};
};

template <typename F> void StaticSet::ForEachInBox(const btVector3& lo, const btVector3& hi, F&& f) const {
    if (count_ == 0 || !TestAabbAgainstAabb2(lo, hi, lo_, hi_)) {
        return;
    }
    NextStamp();
    auto offer = [&](uint32_t slot) {
        ColliderProxy* p = slots_[slot];
        if (p && Visit(slot) && TestAabbAgainstAabb2(lo, hi, p->lo, p->hi)) {
            f(*p);
        }
    };
    for (uint32_t slot : oversize_) {
        offer(slot);
    }
    const int64_t x0 = CellOf(std::max(lo.x(), lo_.x()));
    const int64_t x1 = CellOf(std::min(hi.x(), hi_.x()));
    const int64_t z0 = CellOf(std::max(lo.z(), lo_.z()));
    const int64_t z1 = CellOf(std::min(hi.z(), hi_.z()));
    for (int64_t x = x0; x <= x1; ++x) {
        for (int64_t z = z0; z <= z1; ++z) {
            const std::vector<uint32_t>* cell = FindCell(x, z);
            if (!cell) {
                continue;
            }
            for (uint32_t slot : *cell) {
                offer(slot);
            }
        }
    }
}

template <typename F>
void StaticSet::ForEachAlongRay(const glm::vec3& o, const glm::vec3& d, float maxT, const float& cutoff, F&& f) const {
    if (count_ == 0) {
        return;
    }
    // Only the stretch of the ray inside the set's box is walked.
    float t0 = 0.0f;
    float t1 = maxT;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < lo_[i] || o[i] > hi_[i]) {
                return;
            }
            continue;
        }
        float a = (lo_[i] - o[i]) / d[i];
        float b = (hi_[i] - o[i]) / d[i];
        if (a > b) {
            std::swap(a, b);
        }
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) {
            return;
        }
    }
    NextStamp();
    auto offer = [&](uint32_t slot) {
        ColliderProxy* p = slots_[slot];
        if (p && Visit(slot)) {
            f(*p);
        }
    };
    for (uint32_t slot : oversize_) {
        offer(slot);
    }
    const glm::vec3 start = o + d * t0;
    int64_t cx = CellOf(start.x);
    int64_t cz = CellOf(start.z);
    const int64_t lastX = CellOf((o + d * t1).x);
    const int64_t lastZ = CellOf((o + d * t1).z);
    const int stepX = d.x > 0.0f ? 1 : -1;
    const int stepZ = d.z > 0.0f ? 1 : -1;
    const float inf = std::numeric_limits<float>::infinity();
    auto boundary = [&](int64_t cell, int step, float origin, float dir) {
        if (std::abs(dir) < 1e-12f) {
            return inf;
        }
        const float edge = static_cast<float>(cell + (step > 0 ? 1 : 0)) * kCell;
        return (edge - origin) / dir;
    };
    float nextX = boundary(cx, stepX, o.x, d.x);
    float nextZ = boundary(cz, stepZ, o.z, d.z);
    const float deltaX = std::abs(d.x) < 1e-12f ? inf : kCell / std::abs(d.x);
    const float deltaZ = std::abs(d.z) < 1e-12f ? inf : kCell / std::abs(d.z);
    float cellEntry = t0;
    for (int guard = 0; guard < 1 << 20; ++guard) {
        if (cellEntry > cutoff) {
            return;
        }
        if (const std::vector<uint32_t>* cell = FindCell(cx, cz)) {
            for (uint32_t slot : *cell) {
                offer(slot);
            }
        }
        if (cx == lastX && cz == lastZ) {
            return;
        }
        if (nextX < nextZ) {
            cellEntry = nextX;
            nextX += deltaX;
            cx += stepX;
        } else {
            cellEntry = nextZ;
            nextZ += deltaZ;
            cz += stepZ;
        }
        if (cellEntry > t1 + kCell) {
            return;
        }
    }
}

} // namespace detail

// Bullet's pair cache, which can also drop many pairs at once (a level's teardown): those that stay stand in the
// order that removing the others one by one would leave them in, and the hash table is made again once.
class PairCache : public btHashedOverlappingPairCache {
public:
    // The pairs at these places of the pair array, ascending, as removeOverlappingPair would drop them in turn.
    // Not with a ghost callback, which would miss the pairs' removal.
    void RemovePairs(std::span<const int> places, btDispatcher* dispatcher);
    bool ghosts() const { return m_ghostPairCallback != nullptr; }

private:
    std::vector<int> at_;    // the pair at each place, by its place before the removal
    std::vector<int> place_; // the place of each pair, the other way round
};

// Bullet's tree broadphase with three changes. A proxy is offered to the pair cache only against proxies of kinds
// that can meet it (filter groups by kind): a level's objects stand close together, stacked where they wait, and
// most of them never meet one another. What never moves on its own (static colliders nothing carries, the level's
// layer objects) goes straight into the tree of resting proxies, which Bullet's step never compares with itself.
// Three kinds have trees of their own, searched only by the kinds that can meet them: controllers and what they
// carry (a level's creatures, never searched for one another), the solid parts of bodies (met by triggers only)
// and triggers. So a level's objects, each a body and its part, do not search each other's parts.
class Broadphase : public btDbvtBroadphase {
public:
    enum Group : int {
        kResting = 1 << 6, // a static collider nothing carries
        kCarried = 1 << 7, // a static collider a controller carries
        kController = 1 << 8,
        kStillTrigger = 1 << 9,
        kMovingTrigger = 1 << 10,
        kBodyPart = 1 << 11,
        kBody = 1 << 12,
        kLevel = 1 << 13,
        kRestingGroups = kResting | kLevel,
        kCrowd = kController | kCarried,
        kTriggers = kStillTrigger | kMovingTrigger,
        kOwnTreeGroups = kCrowd | kBodyPart | kTriggers,
    };
    struct Filter {
        int group;
        int mask;
    };
    static Filter FilterOf(const detail::ProxyTag& tag);
    explicit Broadphase(PairCache& pairs) : btDbvtBroadphase(&pairs) {}
    ~Broadphase() override;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int group, int mask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;

    // Between the two, new proxies wait and then join their trees together: a tree that gains many is built again
    // from all its leaves, balanced, instead of taking thousands of inserts that each walk a deepening tree. Any
    // other use of the broadphase meanwhile lets the waiting ones join first.
    void BeginBatch() { batching_ = true; }
    void EndBatch() {
        batching_ = false;
        JoinPending();
    }
    // Between these, proxies that go leave their trees together: a tree that loses most of its leaves (a level
    // switch) is built again from those that stay instead of taking thousands of removals. Nothing else may use
    // the broadphase meanwhile.
    void BeginRemoval(size_t proxies) {
        removing_ = true;
        goneLeaves_.reserve(proxies);
    }
    void EndRemoval();

private:
    struct OwnTree {
        int groups;
        btDbvt tree;
    };
    // The tree of its own that a proxy of this group lives in, or null for Bullet's two.
    btDbvt* TreeOf(int group);
    // Offers the proxy's overlaps to the pair cache: in Bullet's two trees when sets, and in each tree of its own
    // that holds groups of the mask.
    // Proxies of the batch from batchFirst on meet only those made before them, as if each had joined when made.
    void Meet(btDbvtProxy* proxy, bool sets, int mask, int batchFirst = std::numeric_limits<int>::max());
    btDbvt& TreeFor(const btDbvtProxy& proxy);
    // Into its tree unless already there, then offered its overlaps.
    void Join(btDbvtProxy& proxy, int batchFirst);
    void JoinPending();
    // The tree made again from its leaves and the given proxies' new ones.
    void Rebuild(btDbvt& tree, std::span<btDbvtProxy* const> joining);
    btDbvtNode* BuildNodes(std::span<btDbvtNode*> leaves, btDbvtNode* parent);
    // The tree over BuildNodes' sorted leaves [begin, end).
    btDbvtNode* Halve(size_t begin, size_t end, btDbvtNode* parent);

    std::array<OwnTree, 3> own_{{{kCrowd, {}}, {kBodyPart, {}}, {kTriggers, {}}}};
    btAlignedObjectArray<const btDbvtNode*> rayStack_;
    bool batching_ = false;
    bool removing_ = false;
    std::vector<std::pair<btDbvt*, btDbvtNode*>> goneLeaves_; // their proxies freed, their data null
    std::vector<btDbvtProxy*> pending_;
    std::vector<btDbvtProxy*> joining_;      // JoinPending's, kept between calls
    std::vector<btDbvtProxy*> joiningTree_;  // the part of it for one tree
    std::vector<btDbvtNode*> leavesScratch_; // Rebuild's
    // Nodes of trees built again or of leaves gone, used again by the next builds: a level switch frees and makes a
    // level's worth.
    std::vector<btDbvtNode*> spareNodes_;
    btDbvtNode* TakeNode();
    std::vector<const btDbvtNode*> walkScratch_; // Rebuild's
    std::vector<uint64_t> orderScratch_;         // BuildNodes'
    std::vector<btDbvtNode*> sortedScratch_;     // BuildNodes'
};

// Bullet's world, except that each collision pass refreshes the boxes of bodies only: everything else moves
// through the sync, which refreshes its box then, and a level's creatures stand still most of the time.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config, const std::vector<std::unique_ptr<detail::BodyProxy>>& bodies)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), bodies_(bodies) {}
    void updateAabbs() override;
    // Bullet predicts every body's motion, asleep or not; a sleeping body's velocities are zero, so its prediction
    // is where it is, which it already holds.
    void predictUnconstraintMotion(btScalar timeStep) override;
    // Takes objects out of the world in the order given, as removeCollisionObject would one by one, and leaves the
    // list of moving bodies as those calls would have left it; a table finds each body in it instead of a search.
    void RemoveInOrder(std::span<btCollisionObject* const> objects);

private:
    const std::vector<std::unique_ptr<detail::BodyProxy>>& bodies_;
    std::vector<std::pair<btRigidBody*, int>> movingAt_; // RemoveInOrder's table, kept between calls
};

// The dispatcher runs contacts in two passes per step: body contacts inside the simulation, then trigger
// overlaps once bodies have moved, so triggers see where things are after the step.
class Dispatcher : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* config, const PhysicsWorld& world)
        : btCollisionDispatcher(config), world_(world) {}
    bool triggerPass = false;

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
    bool PairActive(const detail::ProxyTag& a, const detail::ProxyTag& b) const {
        return world_.LayersCollide(detail::LayerOf(a), detail::LayerOf(b)) && !detail::Leaving(a) &&
               !detail::Leaving(b) && !detail::ControllerOff(a) && !detail::ControllerOff(b);
    }

private:
    const PhysicsWorld& world_;
};

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct PairKey {
    uint64_t a;
    uint64_t b;
    bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
    size_t operator()(const PairKey& k) const { return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
};

struct PairRecord {
    Ref<Collider> a;
    Ref<Collider> b;
    uint32_t stamp = 0;
};

struct PendingEvent {
    enum class Type { TriggerEnter, TriggerExit, CollisionEnter } type;
    PairKey key;
    Ref<Collider> a;
    Ref<Collider> b;
    std::vector<ContactPoint> contactsForA; // normals point from b towards a
};

struct PhysicsWorld::Impl {
    explicit Impl(const PhysicsWorld& owner);
    ~Impl();

    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher;
    PairCache pairCache;
    Broadphase broadphase{pairCache};
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world;
    PairFilter filter;
    detail::StaticSet pieces{world};
    btCollisionObject probe;           // stands in for a piece in Bullet's pairwise tests
    detail::SmallMeshShape probeShape; // a level piece's triangles, for the probe

    // Shapes shared by every collider of one size and every body made of one such box at one offset: a level's
    // objects are mostly alike, so most of them make no shape of their own. Never changed once made; kept while
    // the world lasts (a bounded number of them).
    struct ShapeKey {
        const void* shape;
        float x, y, z;
        bool operator==(const ShapeKey&) const = default;
    };
    struct ShapeKeyHash {
        size_t operator()(const ShapeKey& k) const {
            // The bits of each size rather than the library's byte hash of it; -0 and 0 are equal keys.
            size_t h = std::hash<const void*>()(k.shape);
            for (float f : {k.x, k.y, k.z}) {
                h = (h ^ (f == 0.0f ? 0u : std::bit_cast<uint32_t>(f))) * 0x9E3779B97F4A7C15ull;
            }
            return h ^ (h >> 29);
        }
    };
    static constexpr size_t kSharedShapes = 4096;
    std::unordered_map<ShapeKey, std::unique_ptr<btBoxShape>, ShapeKeyHash> sharedBoxes;
    std::unordered_map<ShapeKey, std::unique_ptr<btCompoundShape>, ShapeKeyHash> sharedBodies;

    std::vector<std::unique_ptr<detail::ColliderProxy>> colliders;
    std::vector<std::unique_ptr<detail::BodyProxy>> bodies;
    // Null where a dirty one left before it was built, so leaving is O(1); a flush works through the lists it took
    // over, where the same slots hold.
    std::vector<detail::ColliderProxy*> dirtyColliders;
    std::vector<detail::BodyProxy*> dirtyBodies;
    std::vector<detail::ColliderProxy*> flushingColliders;
    std::vector<detail::BodyProxy*> flushingBodies;
    std::vector<detail::ColliderProxy*> movers;
    std::vector<detail::ColliderProxy*> awakeControllers;
    // Something was built, removed, moved or changed layer since the last scan of contacts.
    bool changedSinceScan = true;
    std::vector<Transform*> changed;                      // reused by each sync
    std::vector<detail::ColliderProxy*> changedColliders; // the sync's colliders on them
    // Objects that carry a registered body or an enabled controller, for finding what a collider moves with.
    detail::OwnerMap<Rigidbody> bodyOwners;
    detail::OwnerMap<const CharacterController> controllerOwners;
    bool moversStale = true;
    std::array<uint32_t, 32> layerMatrix{};
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    // Bullet objects of colliders and bodies that left, taken out of Bullet's world together at the next flush:
    // Bullet scans every overlapping pair for each object it removes, so a level switch removing them one by one
    // costs the square of their number. Their tags are cleared, so nothing reads them meanwhile.
    struct Retired {
        std::unique_ptr<btCollisionObject> object;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCompoundShape> compound;
        bool rigid = false;
    };
    std::vector<Retired> retired;
    // RemoveRetired's scratch, kept between calls: a level's teardown retires thousands at once.
    std::vector<btBroadphaseProxy*> leavingProxies;
    std::vector<std::pair<btBroadphaseProxy*, btBroadphaseProxy*>> pairsGone;
    std::vector<int> pairsGoneAt; // their places in the pair array
    std::vector<btCollisionObject*> leavingObjects;

    std::unordered_map<PairKey, PairRecord, PairKeyHash> triggerPairs;
    std::unordered_map<PairKey, PairRecord, PairKeyHash> contactPairs;
    uint32_t stamp = 0;

    void MarkDirty(detail::ColliderProxy& p);
    void MarkDirty(detail::BodyProxy& b);
    void ForgetDirty(detail::ColliderProxy& p);
    void ForgetDirty(detail::BodyProxy& b);
    void DetachBody(detail::BodyProxy& b);
    // A leaving collider's or body's Bullet object waits for RemoveRetired; others go at once.
    void RemoveObject(detail::ColliderProxy& p);
    void RemoveBody(detail::BodyProxy& b, bool leaving);
    void RemoveRetired();
    void MarkCollidersBelow(const SceneObject& object, const Collider* except);
    void Unbuild(detail::ColliderProxy& p);
    // The part of Unbuild that takes the collider out of the world, for a proxy about to be freed with its shape.
    void Detach(detail::ColliderProxy& p);
    // The nearest registered body and enabled controller on an object or above it.
    struct Carriers {
        Rigidbody* body = nullptr;
        const CharacterController* controller = nullptr;
    };
    Carriers CarriersAbove(const SceneObject& object);
    const Transform* carriersParent_ = nullptr; // CarriersAbove's, for the flush under way
    Carriers carriersOfParent_;
    void Build(detail::ColliderProxy& p);
    // A static level piece, bound for the static set: Build's result for one, without its general steps.
    void BuildPiece(detail::ColliderProxy& p, const StaticPiece& piece);
    bool BuildShape(detail::ColliderProxy& p, const glm::vec3& scale);
    void BuildBody(detail::BodyProxy& b);
    btTransform ProxyPose(const detail::ColliderProxy& p) const;
    void Flush();
    // Brings what moved or changed layer up to date; all: also builds what a rescale dirtied.
    void Sync(bool all);
    void SyncCollider(detail::ColliderProxy& p, bool& rescaled);
    void SyncBody(detail::BodyProxy& b);
    void RefreshMovers();
    // A controller moved: awake for the coming step. Each step puts to sleep the controllers that did not move
    // since the one before.
    void StirController(detail::ColliderProxy& p);
    void RestControllers();
    // Every body asleep, every controller idle and nothing changed since the last scan: a step would find what
    // the last one found.
    bool Quiet() const;
    void SyncBodySettings(detail::BodyProxy& b, bool all = false);
    // Asleep with nothing asked of it since it fell asleep: no setting, velocity, force or move changed.
    static bool Untouched(const detail::BodyProxy& b);
    void ApplyInputs(float dt);
    void WriteBack();
    void Scan(std::vector<PendingEvent>& events);
    void ScanTriggerPieces(uint32_t stampNow, std::vector<PendingEvent>& events);
    btCollisionObject& Probe(detail::ColliderProxy& piece);
    btCollisionObject& ObjectFor(detail::ColliderProxy& p) { return p.object ? *p.object : Probe(p); }
};

} // namespace engine
