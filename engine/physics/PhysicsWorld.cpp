/*
 * Runs the physics world on top of Bullet: it turns colliders and rigidbodies into Bullet objects,
 * steps them and sends enter and exit events. Adding or changing a component queues work; Flush
 * builds what is queued, colliders before bodies, and Sync flushes and then carries changed
 * transforms over. Step syncs, feeds in settings and forces, simulates the solids, writes poses
 * back, syncs again, runs a second pass for triggers and scans the contacts for events. The
 * broadphase adds trees of its own to Bullet's two, and still triangle colliders are kept as
 * pieces in a static set.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletWorld.h"
#include "engine/render/Mesh.h"
#include "engine/render/StaticPiece.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <span>
#include <typeinfo>
#include <unordered_map>

namespace engine {

using detail::BodyProxy;
using detail::Bt;
using detail::ColliderProxy;
using detail::Gl;
using detail::LayerOf;
using detail::Leaving;
using detail::ProxyKind;
using detail::ProxyTag;
using detail::TagOf;

namespace {

constexpr int kSmallMeshTriangles = 256; // above this a mesh gets a bounding-volume tree
constexpr float kTouch = 1.0e-3f;        // a contact this close starts a collision
constexpr float kTriggerStay = 1.0e-3f;  // an overlap stays while shapes are this close

// The broadphase's rule of which kinds of objects can meet at all; layers are checked per step.
bool PairWanted(const ProxyTag& a, const ProxyTag& b) {
    // Colliders of one owner, such as the parts of one rigidbody or what one controller carries,
    // do not meet each other.
    if (a.owner && a.owner == b.owner) {
        return false;
    }
    // A body's compound meets solids, but neither triggers nor BodyPart objects. Those parts stand
    // for the body's colliders one by one, for queries and triggers, so letting bodies meet them
    // as well would count the same contact twice.
    if (a.kind == ProxyKind::Body || b.kind == ProxyKind::Body) {
        const ProxyKind other = a.kind == ProxyKind::Body ? b.kind : a.kind;
        return other == ProxyKind::Body || other == ProxyKind::Static || other == ProxyKind::Controller ||
               other == ProxyKind::Level;
    }
    if (a.kind == ProxyKind::Level || b.kind == ProxyKind::Level) {
        return false; // moving triggers meet the pieces one by one, in the scan
    }
    // At least one side must be marked as moving: a still trigger and a still collider make no
    // pair.
    if (a.kind == ProxyKind::Trigger || b.kind == ProxyKind::Trigger) {
        return a.moves || b.moves;
    }
    return false;
}

// The smaller creation number comes first, so both orders of a pair find the same record: 7 with 3
// and 3 with 7 both give {3, 7}. Step also sorts its events by this key.
PairKey KeyOf(const Collider& a, const Collider& b) {
    const uint64_t x = a.creationOrder();
    const uint64_t y = b.creationOrder();
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

// The triangles a mesh collider stands for: one index list per sub-mesh over shared positions.
struct TriangleSource {
    const Mesh* mesh = nullptr;
    const CollisionMesh* bare = nullptr;
    const StaticPiece* piece = nullptr;
    std::span<const glm::vec3> positions;
    size_t indexCount = 0;

    // The first source that is set wins: the render mesh, then the level piece, then the bare
    // mesh. With none of them the index count stays 0, which BuildShape takes as nothing to build.
    // The positions of a piece are already in world space. The span does not own them, so the
    // source must outlive this object.
    explicit TriangleSource(const ColliderShape& d) : mesh(d.renderMesh.get()), bare(d.mesh.get()), piece(d.piece) {
        if (mesh) {
            positions = mesh->vertices();
        } else if (piece) {
            positions = piece->worldVertices();
        } else if (bare) {
            positions = bare->positions;
        }
        ForEachList([&](std::span<const uint32_t> list) { indexCount += list.size(); });
    }
    template <typename F> void ForEachList(F&& f) const {
        if (mesh) {
            f(std::span<const uint32_t>(mesh->indices())); // every sub-mesh's, back to back
        } else if (piece) {
            f(piece->triangles());
        } else if (bare) {
            f(std::span<const uint32_t>(bare->indices));
        }
    }
};

// Checks what BuildShape relies on when it reads positions by index without further tests: whole
// triangles, indices within the vertices, and finite coordinates. It logs just the first problem
// found, with the object's name, and returns false.
bool MeshValid(const TriangleSource& mesh, const std::string& name) {
    const size_t count = mesh.positions.size();
    bool valid = true;
    mesh.ForEachList([&](std::span<const uint32_t> list) {
        if (!valid) {
            return;
        }
        if (list.size() % 3 != 0) {
            LogErrorf("MeshCollider on {}: {} indices do not make whole triangles", name, list.size());
            valid = false;
            return;
        }
        for (uint32_t index : list) {
            if (index >= count) {
                LogErrorf("MeshCollider on {}: index {} is past the {} vertices", name, index, count);
                valid = false;
                return;
            }
        }
    });
    for (const auto& p : mesh.positions) {
        if (valid && (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))) {
            LogErrorf("MeshCollider on {}: a vertex is not a finite number", name);
            valid = false;
        }
    }
    return valid;
}

// What a component is to the physics world, found once per dynamic type: the sync looks at every component of
// each transform that changed, and a failed dynamic_cast walks the whole class tree.
enum class PhysicsKind : uint8_t { Other, Collider, Body };

PhysicsKind KindOf(const Component& c) {
    // Both tables are static, shared by every world and changed without a lock, so this must run
    // on one thread at a time. An answer can be kept for good, since what a type derives from does
    // not change.
    static std::unordered_map<const std::type_info*, PhysicsKind> kinds;
    // A table of the types seen lately, in front of the map: an object's components are of many types (a level
    // object's behaviours), and a miss only costs the map's look-up.
    struct Seen {
        const std::type_info* type = nullptr;
        PhysicsKind kind = PhysicsKind::Other;
    };
    static std::array<Seen, 64> seen{};
    const std::type_info* type = &typeid(c);
    // The multiplication spreads the address bits and the shift by 58 keeps the top 6 of 64, an
    // index of 0 to 63 that fits the table. Two types that fall on one slot just replace each
    // other. Table size and shift have to change together.
    Seen& slot = seen[static_cast<size_t>((reinterpret_cast<uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 58)];
    if (slot.type == type) {
        return slot.kind;
    }
    auto it = kinds.find(type);
    if (it == kinds.end()) {
        const PhysicsKind kind = dynamic_cast<const Collider*>(&c)    ? PhysicsKind::Collider
                                 : dynamic_cast<const Rigidbody*>(&c) ? PhysicsKind::Body
                                                                      : PhysicsKind::Other;
        it = kinds.emplace(type, kind).first;
    }
    slot = {type, it->second};
    return it->second;
}

// The Bullet objects of a level's colliders and bodies come and go by the thousand: from the pool, not the heap.
// Deleted through their base, whose destructor is virtual, they go back to the pool.
struct PooledObject final : btCollisionObject {
    HM_POOLED_NEW
};
struct PooledBody final : btRigidBody {
    using btRigidBody::btRigidBody;
    HM_POOLED_NEW
};

} // namespace

namespace {
template <typename T> void Append(T* item, T*& list) {
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) {
        list->links[0] = item;
    }
    list = item;
}
} // namespace

// Two proxies pair up only if each one's group is in the other's mask, so a pairing has to be
// listed on both sides. A resting collider and a still trigger leave each other out, while a
// resting collider and a moving trigger list each other.
Broadphase::Filter Broadphase::FilterOf(const ProxyTag& tag) {
    // Mirrors PairWanted kind by kind (the pair filter still decides); the default group stays in every mask so
    // Bullet's own query callbacks meet everything.
    constexpr int kDefault = btBroadphaseProxy::DefaultFilter;
    switch (tag.kind) {
    case ProxyKind::Static:
        return tag.moves ? Filter{kCarried, kDefault | kBody | kStillTrigger | kMovingTrigger}
                         : Filter{kResting, kDefault | kBody | kMovingTrigger};
    case ProxyKind::Controller:
        return {kController, kDefault | kBody | kStillTrigger | kMovingTrigger};
    case ProxyKind::Trigger:
        return tag.moves ? Filter{kMovingTrigger, kDefault | kResting | kCarried | kController | kBodyPart |
                                                      kStillTrigger | kMovingTrigger}
                         : Filter{kStillTrigger, kDefault | kCarried | kController | kBodyPart | kMovingTrigger};
    case ProxyKind::BodyPart:
        return {kBodyPart, kDefault | kStillTrigger | kMovingTrigger};
    case ProxyKind::Body:
        return {kBody, kDefault | kBody | kResting | kCarried | kController | kLevel};
    case ProxyKind::Level:
        return {kLevel, kDefault | kBody};
    // A piece is kept in the static set and gets no Bullet object in Build, so it has no filter of
    // its own to give.
    case ProxyKind::Piece:
        break;
    }
    return {kDefault, btBroadphaseProxy::AllFilter};
}

// Null means that the group lives in one of Bullet's two trees. Callers branch on this, because
// those proxies also stand in Bullet's stage lists.
btDbvt* Broadphase::TreeOf(int group) {
    for (OwnTree& own : own_) {
        if (group & own.groups) {
            return &own.tree;
        }
    }
    return nullptr;
}

// Finds the overlapping pairs of one proxy by walking the trees with the box of its leaf, so the
// proxy must have one. The flag sets tells whether to walk Bullet's two trees, and the mask picks
// the own trees that hold something this proxy can meet.
void Broadphase::Meet(btDbvtProxy* proxy, bool sets, int mask, int batchFirst) {
    struct Offer : btDbvt::ICollide {
        Broadphase* broadphase = nullptr;
        btDbvtProxy* proxy = nullptr;
        int batchFirst = 0;
        void Process(const btDbvtNode* leaf) override {
            auto* a = proxy;
            auto* b = static_cast<btDbvtProxy*>(leaf->data);
            // Skips the proxy itself, kinds that do not want each other, and partners of the same
            // batch with a higher number. In a batch of 10, 11 and 12, number 11 takes 10 but
            // leaves 12 alone, and 12 finds 11 on its own turn, so the pair is offered once.
            if (a == b || !(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
                !(b->m_collisionFilterGroup & a->m_collisionFilterMask) ||
                (b->m_uniqueId >= batchFirst && b->m_uniqueId > a->m_uniqueId)) {
                return;
            }
            // In the order Bullet's own pairs take.
            if (a->m_uniqueId > b->m_uniqueId) {
                std::swap(a, b);
            }
            broadphase->m_paircache->addOverlappingPair(a, b);
            // Bullet's broadphase uses this count to decide how many pairs it rechecks in its next
            // tidying, so pairs added here have to be counted like its own.
            ++broadphase->m_newpairs;
        }
    } offer;
    offer.broadphase = this;
    offer.proxy = proxy;
    offer.batchFirst = batchFirst;
    const btDbvtVolume& box = proxy->leaf->volume;
    if (sets) {
        m_sets[0].collideTV(m_sets[0].m_root, box, offer);
        m_sets[1].collideTV(m_sets[1].m_root, box, offer);
    }
    for (OwnTree& own : own_) {
        if ((mask & own.groups) && own.tree.m_root) {
            own.tree.collideTV(own.tree.m_root, box, offer);
        }
    }
}

namespace {
// A new proxy's leaf: its box grown by Bullet's margin and moved by a little less than that, differently for each
// proxy. Objects stacked on one spot have equal boxes, and Bullet's tree, choosing the child nearer to a new leaf,
// would chain equal ones one below the other.
btDbvtVolume SpreadLeaf(const btDbvtProxy& proxy, const btVector3& aabbMin, const btVector3& aabbMax) {
    const btScalar m = gDbvtMargin;
    // A cheap hash of the proxy's number, of which each axis takes 10 bits. The shift lies between
    // minus and plus half the margin, so the leaf still reaches at least half a margin past the
    // box on each side, and the box stays inside its leaf.
    const uint32_t h = static_cast<uint32_t>(proxy.m_uniqueId) * 2654435761u;
    const auto part = [&](int shift) { return (static_cast<btScalar>((h >> shift) & 1023u) / 1023.0f - 0.5f) * m; };
    const btVector3 shift(part(0), part(10), part(20));
    const btVector3 grow(m, m, m);
    return btDbvtVolume::FromMM(aabbMin - grow + shift, aabbMax + grow + shift);
}
} // namespace

namespace {
// Groups that live in Bullet's two trees (the default group, in every mask for Bullet's own queries, has no proxy).
constexpr int kSetGroups = Broadphase::kRestingGroups | Broadphase::kBody;
} // namespace

btBroadphaseProxy* Broadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int, void* userPtr,
                                           int group, int mask, btDispatcher*) {
    // From the pool (destroyProxy gives it back): a level switch makes and drops thousands.
    auto* proxy = new (pool::Allocate(sizeof(btDbvtProxy))) btDbvtProxy(aabbMin, aabbMax, userPtr, group, mask);
    // The numbers only grow, so a higher one means a later proxy. Meet and JoinPending rely on
    // that order.
    proxy->m_uniqueId = ++m_gid;
    proxy->links[0] = nullptr;
    proxy->links[1] = nullptr;
    proxy->leaf = nullptr;
    // Proxies of the own trees stay out of the stage lists, which Bullet walks to move proxies
    // from its dynamic tree to its fixed one. Resting groups go straight to the list of the fixed
    // tree, the others to the current stage.
    if (TreeOf(group)) {
        proxy->stage = -1; // in no list of Bullet's stages
    } else {
        proxy->stage = group & kRestingGroups ? STAGECOUNT : m_stageCurrent;
        btDbvtProxy*& list = m_stageRoots[proxy->stage];
        proxy->links[1] = list;
        if (list) {
            list->links[0] = proxy;
        }
        list = proxy;
    }
    // During a batch the proxy has no leaf yet. Functions that need complete trees therefore call
    // JoinPending first, as removal, moves, ray tests and box tests do.
    if (batching_) {
        pending_.push_back(proxy);
    } else {
        Join(*proxy, proxy->m_uniqueId);
    }
    return proxy;
}

btDbvt& Broadphase::TreeFor(const btDbvtProxy& proxy) {
    if (btDbvt* own = TreeOf(proxy.m_collisionFilterGroup)) {
        return *own;
    }
    // Among Bullet's two trees the stage decides: STAGECOUNT stands for the fixed one and every
    // other stage for the dynamic one.
    return m_sets[proxy.stage == STAGECOUNT ? 1 : 0];
}

void Broadphase::Join(btDbvtProxy& proxy, int batchFirst) {
    btDbvt& tree = TreeFor(proxy);
    // Rebuild may have made the leaf already; then only the pairs are still to be found.
    if (!proxy.leaf) {
        proxy.leaf = tree.insert(SpreadLeaf(proxy, proxy.m_aabbMin, proxy.m_aabbMax), &proxy);
    }
    const int mask = proxy.m_collisionFilterMask;
    if (proxy.stage == -1) {
        // Bullet's two trees are skipped when the mask holds none of the groups that live there.
        Meet(&proxy, (mask & kSetGroups) != 0, mask, batchFirst);
        return;
    }
    if (&tree == &m_sets[1]) {
        m_fixedleft = m_sets[1].m_leaves; // the tree is tidied over the next steps
    }
    Meet(&proxy, true, mask, batchFirst);
}

namespace {
// A tree takes new leaves one by one, as Bullet would, unless they are many and a good part of it.
constexpr size_t kRebuildLeaves = 64;
} // namespace

void Broadphase::JoinPending() {
    if (pending_.empty()) {
        return;
    }
    std::vector<btDbvtProxy*>& joining = joining_;
    // The two vectors trade places, so the queue is empty before any work begins and their memory
    // serves the next batch.
    joining.swap(pending_);
    pending_.clear();
    for (btDbvt* tree : {&m_sets[0], &m_sets[1], &own_[0].tree, &own_[1].tree, &own_[2].tree}) {
        joiningTree_.clear();
        for (btDbvtProxy* proxy : joining) {
            if (&TreeFor(*proxy) == tree) {
                joiningTree_.push_back(proxy);
            }
        }
        // Asks for at least 64 new leaves, and at least a quarter as many as the tree already has:
        // 100 new ones rebuild a tree of 400 but go one by one into a tree of 401. Join still runs
        // for them afterwards, to find their pairs.
        if (joiningTree_.size() >= kRebuildLeaves && 4 * joiningTree_.size() >= static_cast<size_t>(tree->m_leaves)) {
            Rebuild(*tree, joiningTree_);
        }
    }
    // In the order they were made, each meeting those before it.
    const int first = joining.front()->m_uniqueId;
    for (btDbvtProxy* proxy : joining) {
        Join(*proxy, first);
    }
    joining.clear();
}

// Makes a fresh tree from the leaves still in use and the joining proxies. Old leaves keep their
// nodes, so the leaf pointers of their proxies stay good, while the inner nodes go to the spare
// list and are used again.
void Broadphase::Rebuild(btDbvt& tree, std::span<btDbvtProxy* const> joining) {
    std::vector<btDbvtNode*>& leaves = leavesScratch_;
    std::vector<btDbvtNode*>& spare = spareNodes_;
    std::vector<const btDbvtNode*>& walk = walkScratch_;
    leaves.clear();
    walk.clear();
    if (tree.m_root) {
        walk.push_back(tree.m_root);
    }
    // An explicit stack takes the place of recursion, as a tree grown leaf by leaf can be deep.
    // The second child is pushed first, so leaves come out from first to last and those with equal
    // codes keep their order.
    while (!walk.empty()) {
        const btDbvtNode* node = walk.back();
        walk.pop_back();
        if (node->isleaf()) {
            // A leaf whose proxy went (EndRemoval's) serves as an inner node or is freed.
            (node->data ? leaves : spare).push_back(const_cast<btDbvtNode*>(node));
        } else {
            walk.push_back(node->childs[1]);
            walk.push_back(node->childs[0]);
            spare.push_back(const_cast<btDbvtNode*>(node));
        }
    }
    // Bullet's tree holds back one freed node for its next insertion. It joins the spares here, so
    // the tree must forget it.
    if (tree.m_free) {
        spare.push_back(tree.m_free);
        tree.m_free = nullptr;
    }
    for (btDbvtProxy* proxy : joining) {
        btDbvtNode* leaf = TakeNode();
        leaf->volume = SpreadLeaf(*proxy, proxy->m_aabbMin, proxy->m_aabbMax);
        // In Bullet's node the data shares its memory with the child pointers, and a null second
        // child is what marks a leaf. A reused inner node still has both children, so both fields
        // have to be set.
        leaf->data = proxy;
        leaf->childs[1] = nullptr;
        proxy->leaf = leaf;
        leaves.push_back(leaf);
    }
    tree.m_root = leaves.empty() ? nullptr : BuildNodes(leaves, nullptr);
    tree.m_leaves = static_cast<int>(leaves.size());
}

// Spares come first: a tree of n leaves takes n - 1 inner nodes, and the old tree has just given
// its own back. What is left over stays for the next rebuild.
btDbvtNode* Broadphase::TakeNode() {
    if (!spareNodes_.empty()) {
        btDbvtNode* node = spareNodes_.back();
        spareNodes_.pop_back();
        return node;
    }
    // As Bullet's own nodes are made, so that its tree frees them alike.
    return new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
}

Broadphase::~Broadphase() {
    // Spare nodes hang in no tree, so the trees' own clean-up does not reach them.
    for (btDbvtNode* node : spareNodes_) {
        btAlignedFree(node);
    }
}

namespace {
// Every third bit of a 10-bit number, for a Morton code.
uint32_t Spread3(uint32_t v) {
    // For v = 7 the three set bits end up at places 0, 3 and 6, which gives 73. The two gaps
    // between them take the bits of the other axes.
    v = (v | (v << 16)) & 0x030000FFu;
    v = (v | (v << 8)) & 0x0300F00Fu;
    v = (v | (v << 4)) & 0x030C30C3u;
    v = (v | (v << 2)) & 0x09249249u;
    return v;
}
} // namespace

btDbvtNode* Broadphase::BuildNodes(std::span<btDbvtNode*> leaves, btDbvtNode* parent) {
    // Leaves in Morton order of their centres (ties in the order given), split where the highest bit of the code
    // changes, so that each side is a box of the grid; leaves of one code are halved.
    btVector3 lo = leaves[0]->volume.Center();
    btVector3 hi = lo;
    for (const btDbvtNode* leaf : leaves) {
        lo.setMin(leaf->volume.Center());
        hi.setMax(leaf->volume.Center());
    }
    const btVector3 extent = hi - lo;
    // Stretches each axis to 0..1023, the 10 bits that Spread3 takes. An axis along which all
    // centres agree gets scale 0 instead of a division by zero and has no say in the order.
    const auto scale = [](btScalar e) { return e > 0 ? 1023.0f / e : 0.0f; };
    const btVector3 toGrid(scale(extent.x()), scale(extent.y()), scale(extent.z()));
    std::vector<uint64_t>& order = orderScratch_;
    order.clear();
    for (size_t i = 0; i < leaves.size(); ++i) {
        const btVector3 g = (leaves[i]->volume.Center() - lo) * toGrid;
        const auto q = [](btScalar v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1023.0f)); };
        const uint64_t code = Spread3(q(g.x())) | Spread3(q(g.y())) << 1 | Spread3(q(g.z())) << 2;
        // The code fills the upper half and the leaf's place in the list the lower, so a plain
        // sort orders by code and settles ties by place. The place is read back from the low 32
        // bits below.
        order.push_back(code << 32 | i);
    }
    std::sort(order.begin(), order.end());
    std::vector<btDbvtNode*>& sorted = sortedScratch_;
    sorted.clear();
    for (uint64_t o : order) {
        sorted.push_back(leaves[static_cast<size_t>(o & 0xFFFFFFFFu)]);
    }
    return Halve(0, sorted.size(), parent);
}

// Builds the subtree over the sorted leaves from begin up to, but without, end, and returns its
// top node. The range must hold at least one leaf; a single one becomes the subtree itself.
btDbvtNode* Broadphase::Halve(size_t begin, size_t end, btDbvtNode* parent) {
    const std::vector<btDbvtNode*>& leaves = sortedScratch_;
    const std::vector<uint64_t>& order = orderScratch_;
    if (end - begin == 1) {
        leaves[begin]->parent = parent;
        return leaves[begin];
    }
    btDbvtNode* node = TakeNode();
    node->parent = parent;
    const uint64_t first = order[begin] >> 32;
    const uint64_t last = order[end - 1] >> 32;
    size_t split = begin + (end - begin) / 2;
    if (first != last) {
        // The highest bit in which the first and last code differ. For codes 2 and 7 the
        // difference is 5, so the bit is 4 and the split falls before the first code of 4 or more.
        // The first code lacks the bit and the last has it, so both sides hold at least one leaf
        // and the recursion comes to an end.
        const uint64_t bit = uint64_t{1} << (63 - std::countl_zero(first ^ last));
        split = static_cast<size_t>(std::partition_point(order.begin() + static_cast<std::ptrdiff_t>(begin),
                                                         order.begin() + static_cast<std::ptrdiff_t>(end),
                                                         [bit](uint64_t o) { return ((o >> 32) & bit) == 0; }) -
                                    order.begin());
    }
    node->childs[0] = Halve(begin, split, node);
    node->childs[1] = Halve(split, end, node);
    // Has to wait until both children are done, as it reads their volumes.
    Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
    return node;
}

void Broadphase::destroyProxy(btBroadphaseProxy* absProxy, btDispatcher* dispatcher) {
    // A proxy of the current batch would have no leaf to remove, and the queue would still point
    // at it after it is freed.
    JoinPending();
    auto* proxy = static_cast<btDbvtProxy*>(absProxy);
    btDbvt& tree = TreeFor(*proxy);
    if (!TreeOf(proxy->m_collisionFilterGroup)) {
        // As Bullet's destroyProxy does: out of its stage's list.
        btDbvtProxy*& list = m_stageRoots[proxy->stage];
        if (proxy->links[0]) {
            proxy->links[0]->links[1] = proxy->links[1];
        } else {
            list = proxy->links[1];
        }
        if (proxy->links[1]) {
            proxy->links[1]->links[0] = proxy->links[0];
        }
    }
    // Clearing the data marks the leaf as dead. Until EndRemoval has run, the trees hold leaves
    // without a proxy, which a search would hand to its callback, so no query may come in between.
    if (removing_) {
        // The leaf leaves its tree in EndRemoval.
        proxy->leaf->data = nullptr;
        goneLeaves_.emplace_back(&tree, proxy->leaf);
    } else {
        tree.remove(proxy->leaf);
    }
    m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
    // The proxy was made by placement new in pool memory, so its destructor is called by hand, and
    // the size given back has to match the one in createProxy.
    proxy->~btDbvtProxy();
    pool::Free(proxy, sizeof(btDbvtProxy));
    m_needcleanup = true;
}

void Broadphase::EndRemoval() {
    removing_ = false;
    if (goneLeaves_.empty()) {
        return;
    }
    for (btDbvt* tree : {&m_sets[0], &m_sets[1], &own_[0].tree, &own_[1].tree, &own_[2].tree}) {
        size_t gone = 0;
        for (const auto& [from, leaf] : goneLeaves_) {
            gone += from == tree;
        }
        // Asks for at least 64 dead leaves that make up half the tree or more: 100 of 200 lead to
        // a rebuild, which leaves out nodes without data, while 100 of 201 are removed one by one.
        if (gone >= kRebuildLeaves && 2 * gone >= static_cast<size_t>(tree->m_leaves)) {
            Rebuild(*tree, {});
            continue;
        }
        for (const auto& [from, leaf] : goneLeaves_) {
            if (from == tree) {
                tree->remove(leaf);
            }
        }
    }
    goneLeaves_.clear();
    // Counts the leaves of the fixed tree still to be tidied, so it must not exceed what the tree
    // holds now.
    if (m_sets[1].m_leaves < m_fixedleft) {
        m_fixedleft = m_sets[1].m_leaves;
    }
}

void Broadphase::setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin, const btVector3& aabbMax,
                         btDispatcher* dispatcher) {
    JoinPending();
    auto* proxy = static_cast<btDbvtProxy*>(absProxy);
    const int mask = proxy->m_collisionFilterMask;
    if (btDbvt* own = TreeOf(proxy->m_collisionFilterGroup)) {
        // As Bullet moves its own: the leaf moves only when the box leaves it.
        const bool moved = !proxy->leaf->volume.Contain(btDbvtVolume::FromMM(aabbMin, aabbMax));
        if (moved) {
            btDbvtVolume leaf = SpreadLeaf(*proxy, aabbMin, aabbMax);
            own->update(proxy->leaf, leaf);
        }
        proxy->m_aabbMin = aabbMin;
        proxy->m_aabbMax = aabbMax;
        // While the box stays within its leaf, the pairs found for that leaf still hold and no new
        // search is needed.
        if (moved) {
            m_needcleanup = true;
            Meet(proxy, (mask & kSetGroups) != 0, mask);
        }
        return;
    }
    // Noted before Bullet's own setAabb, which may move the leaf or put the proxy into its other
    // tree. Bullet finds the pairs in its two trees itself; if the leaf or its box changed, the
    // own trees have to be searched as well.
    const btDbvtNode* leaf = proxy->leaf;
    const btVector3 lo = leaf->volume.Mins();
    const btVector3 hi = leaf->volume.Maxs();
    btDbvtBroadphase::setAabb(absProxy, aabbMin, aabbMax, dispatcher);
    if ((mask & kOwnTreeGroups) &&
        (proxy->leaf != leaf || proxy->leaf->volume.Mins() != lo || proxy->leaf->volume.Maxs() != hi)) {
        Meet(proxy, false, mask);
    }
}

namespace {
// Lets a walk over a btDbvt tree report to a broadphase callback: the data of each leaf is its
// proxy.
template <typename Callback> struct Hand : btDbvt::ICollide {
    Callback& callback;
    explicit Hand(Callback& c) : callback(c) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
};
} // namespace

void Broadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                         const btVector3& aabbMin, const btVector3& aabbMax) {
    // Waiting proxies have no leaf and would be missed, so they join first. Bullet then searches
    // its two trees, and the loop below adds the own ones with the same callback.
    JoinPending();
    btDbvtBroadphase::rayTest(rayFrom, rayTo, callback, aabbMin, aabbMax);
    Hand<btBroadphaseRayCallback> hand(callback);
    for (OwnTree& own : own_) {
        own.tree.rayTestInternal(own.tree.m_root, rayFrom, rayTo, callback.m_rayDirectionInverse, callback.m_signs,
                                 callback.m_lambda_max, aabbMin, aabbMax, rayStack_, hand);
    }
}

void Broadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    JoinPending();
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
    Hand<btBroadphaseAabbCallback> hand(callback);
    for (OwnTree& own : own_) {
        own.tree.collideTV(own.tree.m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), hand);
    }
}

// Drops many pairs in one pass and rebuilds the hash table once, where Bullet would mend it for
// each pair. places holds the indices of the pairs in the array as it stands at the call, each
// index once.
void PairCache::RemovePairs(std::span<const int> places, btDispatcher* dispatcher) {
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    const int count = pairs.size();
    at_.resize(static_cast<size_t>(count));
    place_.resize(static_cast<size_t>(count));
    // place_ tells where the pair that was first at an index stands now, and at_ tells which index
    // the pair at a place had first. With five pairs and places 1 and 4, pair 4 fills place 1 and
    // is found there on its own turn; pair 3 then replaces it, which leaves 0, 3, 2.
    for (int i = 0; i < count; ++i) {
        at_[static_cast<size_t>(i)] = i;
        place_[static_cast<size_t>(i)] = i;
    }
    // As removeOverlappingPair does to the array: the last pair moves into the place of the one that goes.
    int size = count;
    for (const int first : places) {
        const int here = place_[static_cast<size_t>(first)];
        // Frees the pair's collision algorithm, which has to happen before the entry is
        // overwritten by the last one.
        cleanOverlappingPair(pairs[here], dispatcher);
        const int last = size - 1;
        if (here != last) {
            pairs[here] = pairs[last];
            const int moved = at_[static_cast<size_t>(last)];
            at_[static_cast<size_t>(here)] = moved;
            place_[static_cast<size_t>(moved)] = here;
        }
        --size;
    }
    pairs.resize(size);
    // Bullet's hash of a pair's ids, masked by the array's capacity as Bullet masks it.
    const auto hash = [](unsigned int id0, unsigned int id1) {
        unsigned int key = id0 | (id1 << 16);
        key += ~(key << 15);
        key ^= (key >> 10);
        key += (key << 3);
        key ^= (key >> 6);
        key += ~(key << 11);
        key ^= (key >> 16);
        return key;
    };
    const unsigned int mask = static_cast<unsigned int>(pairs.capacity() - 1);
    // Pairs have changed their places, so the old chains are void. The buckets are emptied and
    // each pair is put at the head of its chain through m_next. With any other hash or mask
    // Bullet's own look-ups would miss pairs.
    for (int i = 0; i < m_hashTable.size(); ++i) {
        m_hashTable[i] = BT_NULL_PAIR;
    }
    for (int i = 0; i < size; ++i) {
        const btBroadphasePair& pair = pairs[i];
        const auto h = static_cast<int>(hash(static_cast<unsigned int>(pair.m_pProxy0->getUid()),
                                             static_cast<unsigned int>(pair.m_pProxy1->getUid())) &
                                        mask);
        m_next[i] = m_hashTable[h];
        m_hashTable[h] = i;
    }
}

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        // A sleeping body without velocity would be predicted to stay where it is, so the work is
        // skipped. This holds because the code that places a dynamic body sets its interpolation
        // transform along with its world transform.
        if (body->isStaticOrKinematicObject() || (!body->isActive() && body->getLinearVelocity().isZero() &&
                                                  body->getAngularVelocity().isZero())) {
            continue;
        }
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

void DynamicsWorld::updateAabbs() {
    // Goes over the rigidbodies alone. The boxes of other objects are refreshed when they are
    // moved, through updateSingleAabb in SyncCollider and ControllerMoved.
    for (const auto& b : bodies_) {
        if (b->inWorld && (m_forceUpdateAllAabbs || b->body->isActive())) {
            updateSingleAabb(b->body.get());
        }
    }
}

// Removes the objects one after another as Bullet's own calls would, but without searching the
// list of moving bodies for each. With fewer than 16 bodies the table is not worth making.
void DynamicsWorld::RemoveInOrder(std::span<btCollisionObject* const> objects) {
    const auto bodies = std::count_if(objects.begin(), objects.end(),
                                      [](const btCollisionObject* o) { return btRigidBody::upcast(o) != nullptr; });
    if (bodies < 16) {
        for (btCollisionObject* object : objects) {
            removeCollisionObject(object);
        }
        return;
    }
    btAlignedObjectArray<btRigidBody*>& moving = m_nonStaticRigidBodies;
    // Where each moving body stands in the list, kept as Bullet's swaps with the last one move them.
    std::vector<std::pair<btRigidBody*, int>>& at = movingAt_;
    at.clear();
    for (int i = 0; i < moving.size(); ++i) {
        at.emplace_back(moving[i], i);
    }
    // The table is sorted by address, and later changes touch only the second values, so the
    // binary search stays valid. INT_MIN sorts before every index, so lower_bound lands on the
    // body's entry.
    std::sort(at.begin(), at.end());
    const auto slot = [&](btRigidBody* body) -> int* {
        auto it = std::lower_bound(at.begin(), at.end(), std::pair<btRigidBody*, int>(body, INT_MIN));
        return it != at.end() && it->first == body ? &it->second : nullptr;
    };
    for (btCollisionObject* object : objects) {
        btRigidBody* body = btRigidBody::upcast(object);
        if (!body) {
            btCollisionWorld::removeCollisionObject(object);
            continue;
        }
        // btDiscreteDynamicsWorld::removeRigidBody: out of the moving bodies (a static one is in none), then out
        // of the collision world.
        if (int* index = slot(body); index && *index >= 0 && *index < moving.size() && moving[*index] == body) {
            // The last body takes the freed place and its entry follows. With A, B, C, D in the
            // list and B going, D moves to place 1 and its entry changes from 3 to 1, while the
            // entry of B becomes -1.
            const int last = moving.size() - 1;
            if (*index != last) {
                btRigidBody* moved = moving[last];
                moving.swap(*index, last);
                *slot(moved) = *index;
            }
            moving.pop_back();
            *index = -1;
        }
        btCollisionWorld::removeCollisionObject(body);
    }
}

// Bullet asks this for each pair of a collision pass. With triggerPass off just the solid pairs
// get through, with it on just the pairs with a trigger; Step switches the flag, so triggers are
// tested against the poses that the simulation has left.
bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    const ProxyTag* ta = TagOf(a);
    const ProxyTag* tb = TagOf(b);
    // Retired objects have had their tag cleared and collide with nothing until they are taken
    // out.
    if (!ta || !tb) {
        return false;
    }
    const bool trigger = ta->kind == ProxyKind::Trigger || tb->kind == ProxyKind::Trigger;
    if (trigger != triggerPass) {
        return false;
    }
    // The looks at the objects themselves first: most of a level's pairs are asleep, and the layer and leaving
    // tests go through the components.
    if (!trigger && ((!a->isActive() && !b->isActive()) ||
                     (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()))) {
        return false;
    }
    return PairActive(*ta, *tb);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const auto* a = TagOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const auto* b = TagOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    return a && b && PairWanted(*a, *b);
}

PhysicsWorld::Impl::Impl(const PhysicsWorld& owner)
    : dispatcher(&config, owner), world(&dispatcher, &broadphase, &solver, &config, bodies) {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Each step refreshes the boxes of active bodies alone, so code that moves a sleeping object
    // has to update its box itself.
    world.setForceUpdateAllAabbs(false);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Each row has every bit set, so at first every layer meets every other.
    layerMatrix.fill(0xFFFFFFFFu);
}

PhysicsWorld::Impl::~Impl() {
    // Components can outlive the world, so their pointers into it are cleared and their transforms
    // are no longer watched. What is still in Bullet goes through the retired list and leaves in
    // one go at the end, while the proxies still hold the shapes.
    for (auto& body : bodies) {
        RemoveBody(*body, true);
        body->rb->world_.ptr = nullptr;
        body->rb->body_.ptr = nullptr;
        body->rb->transform().Watch(false);
    }
    for (auto& proxy : colliders) {
        if (proxy->object && proxy->built) {
            proxy->object->setUserPointer(nullptr);
            retired.push_back({std::move(proxy->object), nullptr, nullptr, false});
        }
        proxy->collider->world_.ptr = nullptr;
        proxy->collider->proxy_.ptr = nullptr;
        proxy->collider->transform().Watch(false);
    }
    RemoveRetired();
}

void PhysicsWorld::Impl::RemoveObject(ColliderProxy& p) {
    // The object of a leaving collider waits on the retired list together with the shape it owns,
    // because the proxy may be freed before RemoveRetired takes the object out of Bullet. The user
    // pointer leads into the proxy and is cleared for the same reason.
    if (Leaving(p.tag)) {
        p.object->setUserPointer(nullptr);
        retired.push_back({std::move(p.object), std::move(p.ownedShape), nullptr, false});
    } else {
        world.removeCollisionObject(p.object.get());
    }
}

// With leaving set, body and compound move to the retired list and the proxy is left without a
// body, so BuildBody would make a new one. Otherwise the body comes out of Bullet at once and is
// kept to be used again. For a body that is not in the world nothing happens.
void PhysicsWorld::Impl::RemoveBody(BodyProxy& b, bool leaving) {
    if (!b.inWorld) {
        return;
    }
    b.inWorld = false;
    changedSinceScan = true;
    if (leaving) {
        b.body->setUserPointer(nullptr);
        retired.push_back({std::move(b.body), nullptr, std::move(b.compound), true});
    } else {
        world.removeRigidBody(b.body.get());
    }
}

namespace {
// Past this many pairs going at once, the pair cache drops them together.
constexpr size_t kManyPairs = 64;
} // namespace

// Takes all retired objects out of Bullet together: first the pairs they are in, then the objects
// themselves. Bullet alone would go through the whole pair cache once for each object.
void PhysicsWorld::Impl::RemoveRetired() {
    if (retired.empty()) {
        return;
    }
    std::vector<btBroadphaseProxy*>& leaving = leavingProxies;
    leaving.clear();
    leaving.reserve(retired.size()); // a level's teardown: room made once, not grown step by step
    for (const auto& r : retired) {
        if (btBroadphaseProxy* proxy = r.object->getBroadphaseHandle()) {
            leaving.push_back(proxy);
        }
    }
    // Sorted, so that both proxies of each pair can be looked up by binary search.
    std::sort(leaving.begin(), leaving.end());
    btOverlappingPairCache* cache = broadphase.getOverlappingPairCache();
    const auto gone = [&](btBroadphaseProxy* proxy) {
        return std::binary_search(leaving.begin(), leaving.end(), proxy);
    };
    pairsGone.clear();
    pairsGoneAt.clear();
    btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        // The pairs and their indices are noted first, since removing one would reorder the array
        // that is being walked.
        if (gone(pairs[i].m_pProxy0) || gone(pairs[i].m_pProxy1)) {
            pairsGone.emplace_back(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
            pairsGoneAt.push_back(i);
        }
    }
    if (pairsGone.size() >= kManyPairs && cache == &pairCache && !pairCache.ghosts()) {
        pairCache.RemovePairs(pairsGoneAt, &dispatcher);
    } else {
        for (const auto& [a, b] : pairsGone) {
            cache->removeOverlappingPair(a, b, &dispatcher);
        }
    }
    // With their pairs gone, the objects leave without Bullet's scan of the pair cache for each.
    btNullPairCache none;
    // The null cache is a local object, so the real one has to be back before this function
    // returns. In between, destroyProxy asks the null cache to remove pairs, which costs nothing.
    broadphase.m_paircache = &none;
    leavingObjects.clear();
    leavingObjects.reserve(retired.size());
    for (const auto& r : retired) {
        leavingObjects.push_back(r.object.get());
    }
    broadphase.BeginRemoval(leavingObjects.size());
    world.RemoveInOrder(leavingObjects);
    broadphase.EndRemoval();
    broadphase.m_paircache = cache;
    // Objects and shapes are freed only here, after Bullet has let go of them.
    retired.clear();
}

void PhysicsWorld::Impl::MarkDirty(ColliderProxy& p) {
    // The flag keeps a proxy from being queued twice, and the slot lets Forget find its entry
    // without a search.
    if (!p.dirty) {
        p.dirty = true;
        p.dirtySlot = dirtyColliders.size();
        dirtyColliders.push_back(&p);
    }
}

void PhysicsWorld::Impl::MarkDirty(BodyProxy& b) {
    if (!b.dirty) {
        b.dirty = true;
        b.dirtySlot = dirtyBodies.size();
        dirtyBodies.push_back(&b);
    }
}

namespace {
template <typename P> void Forget(std::vector<P*>& list, std::vector<P*>& flushing, P& p) {
    // The entry can sit in either list, depending on whether a running Flush has swapped them, and
    // the slot counts only if the pointer found there matches. It is set to null and not erased,
    // so the other slots keep their numbers and the running loop keeps its place.
    for (auto* l : {&list, &flushing}) {
        if (p.dirtySlot < l->size() && (*l)[p.dirtySlot] == &p) {
            (*l)[p.dirtySlot] = nullptr;
        }
    }
}
} // namespace

void PhysicsWorld::Impl::ForgetDirty(ColliderProxy& p) {
    Forget(dirtyColliders, flushingColliders, p);
}

void PhysicsWorld::Impl::ForgetDirty(BodyProxy& b) {
    Forget(dirtyBodies, flushingBodies, b);
}

// Takes a body out of the Bullet world before any of its parts' shapes changes.
void PhysicsWorld::Impl::DetachBody(BodyProxy& b) {
    // The compound points at the shapes of its parts without owning them, so the body must be out
    // before one of them is freed or replaced. The mark makes the next Flush put it back.
    RemoveBody(b, Leaving(b.tag));
    MarkDirty(b);
}

// Returns the proxy to its state before Build. Detach comes first, since Bullet must not hold an
// object whose shape is gone, and the shape goes before the mesh data that it reads.
void PhysicsWorld::Impl::Unbuild(ColliderProxy& p) {
    Detach(p);
    p.object.reset();
    p.shape = nullptr;
    p.ownedShape.reset();
    p.mesh.reset();
    p.levelPiece = false;
    p.mirrored = false;
}

void PhysicsWorld::Impl::Detach(ColliderProxy& p) {
    // Static pieces come and go by the thousand: only a mover's change renews the list of movers.
    if (p.mover()) {
        moversStale = true;
    }
    // The body loses this part and will be rebuilt from the ones that remain.
    if (p.body) {
        DetachBody(*p.body);
        auto& parts = p.body->parts;
        parts.erase(std::remove(parts.begin(), parts.end(), &p), parts.end());
        p.body = nullptr;
    }
    if (p.awake) {
        // Out of the list by its slot: a level's creatures leave together.
        auto& list = awakeControllers;
        // The last entry moves into the freed slot and learns its new number. If the proxy is
        // itself the last, the two lines change nothing before it is popped.
        list[p.awakeSlot] = list.back();
        list[p.awakeSlot]->awakeSlot = p.awakeSlot;
        list.pop_back();
        p.awake = false;
    }
    if (p.built) {
        changedSinceScan = true;
        // A built proxy without an object is a piece, which the static set holds.
        if (p.object) {
            RemoveObject(p);
        } else {
            pieces.Remove(p);
        }
        p.built = false;
    }
}

// Finds the nearest rigidbody and the nearest controller at or above an object, each on its own,
// so they may sit on different ancestors. The object itself is asked first, since the remembered
// result covers only what is above it.
PhysicsWorld::Impl::Carriers PhysicsWorld::Impl::CarriersAbove(const SceneObject& object) {
    Carriers found;
    if (bodyOwners.empty() && controllerOwners.empty()) {
        return found;
    }
    const auto walk = [&](const Transform* from, Carriers& into) {
        for (const Transform* t = from; t && !(into.body && into.controller); t = t->parent()) {
            if (!into.body) {
                into.body = bodyOwners.Find(t->sceneObject());
            }
            if (!into.controller) {
                into.controller = controllerOwners.Find(t->sceneObject());
            }
        }
    };
    found.body = bodyOwners.Find(object);
    found.controller = controllerOwners.Find(object);
    const Transform* parent = object.transform().parent();
    if (!parent || (found.body && found.controller)) {
        return found;
    }
    // A level's pieces share a few parents: what is above each is looked up once a flush.
    if (parent != carriersParent_) {
        // Flush forgets the remembered parent when it starts, because owners can come and go
        // between two flushes.
        carriersParent_ = parent;
        carriersOfParent_ = {};
        walk(parent, carriersOfParent_);
    }
    if (!found.body) {
        found.body = carriersOfParent_.body;
    }
    if (!found.controller) {
        found.controller = carriersOfParent_.controller;
    }
    return found;
}

btTransform PhysicsWorld::Impl::ProxyPose(const ColliderProxy& p) const {
    if (p.desc.piece) {
        return btTransform::getIdentity(); // its triangles are in world space
    }
    const Transform& t = p.collider->transform();
    const glm::quat turn = t.rotation();
    // A controller stays upright however its object is turned, but its centre still follows the
    // turn. The offset has been scaled in BuildShape: a centre of (0, 1, 0) under scale 2 at
    // position (5, 0, 0) without rotation ends up at (5, 2, 0).
    const glm::quat rotation = p.upright ? glm::quat(1, 0, 0, 0) : turn;
    return btTransform(Bt(rotation), Bt(t.position() + turn * p.offset));
}

// Makes the shape for the proxy's description at the given scale and fills in the sizes that the
// ray tests read. It returns false when there is nothing to build, and Build then clears what was
// begun. p.body and p.tag have to be set beforehand, as both decide how a mesh is treated.
bool PhysicsWorld::Impl::BuildShape(ColliderProxy& p, const glm::vec3& scale) {
    const ColliderShape& d = p.desc;
    const glm::vec3 s = glm::abs(scale);
    p.offset = d.center * scale;
    switch (d.type) {
    case ColliderShape::Type::Box: {
        // Half of the scaled size without its sign, and never quite zero: size (2, 1, 1) under
        // scale (1, -3, 0) gives (1, 1.5, 0.0001).
        p.half = glm::max(glm::abs(d.size * scale) * 0.5f, glm::vec3(1e-4f));
        // Boxes of equal size share one shape, which the map holds. ownedShape then stays empty,
        // and BuildBody reads that as the sign of a shared box. Once the map is full, each further
        // size is owned by its proxy.
        const ShapeKey key{nullptr, p.half.x, p.half.y, p.half.z};
        if (auto it = sharedBoxes.find(key); it != sharedBoxes.end()) {
            p.shape = it->second.get();
            return true;
        }
        auto box = std::make_unique<btBoxShape>(Bt(p.half));
        // Held to a fifth of the smallest half extent, so that a thin box is not mostly margin:
        // 0.05 gives 0.01, and anything from 0.2 up gives 0.04.
        box->setMargin(std::min(0.04f, 0.2f * std::min({p.half.x, p.half.y, p.half.z})));
        if (sharedBoxes.size() < kSharedShapes) {
            p.shape = box.get();
            sharedBoxes.emplace(key, std::move(box));
            return true;
        }
        p.ownedShape = std::move(box);
        p.shape = p.ownedShape.get();
        return true;
    }
    case ColliderShape::Type::Sphere:
        // A ball cannot be stretched, so the largest of the three scales counts.
        p.radius = std::max(std::abs(d.radius) * std::max({s.x, s.y, s.z}), 1e-4f);
        p.ownedShape = std::make_unique<btSphereShape>(p.radius);
        p.shape = p.ownedShape.get();
        return true;
    case ColliderShape::Type::Capsule: {
        p.axis = std::clamp(d.direction, 0, 2);
        // The two axes across the capsule, of which the larger scale widens it. With direction 1,
        // radius 0.5, height 2 and scale (1, 3, 2), the radius is 0.5 * 2 = 1, the height 6 and
        // the half segment 3 - 1 = 2. A height under two radii is raised to that, which makes a
        // ball.
        const int u = (p.axis + 1) % 3;
        const int v = (p.axis + 2) % 3;
        p.radius = std::max(std::abs(d.radius) * std::max(s[u], s[v]), 1e-4f);
        const float height = std::max(std::abs(d.height) * s[p.axis], 2.0f * p.radius);
        p.halfSegment = height * 0.5f - p.radius;
        const float segment = 2.0f * p.halfSegment;
        if (p.axis == 0) {
            p.ownedShape = std::make_unique<btCapsuleShapeX>(p.radius, segment);
        } else if (p.axis == 1) {
            p.ownedShape = std::make_unique<btCapsuleShape>(p.radius, segment);
        } else {
            p.ownedShape = std::make_unique<btCapsuleShapeZ>(p.radius, segment);
        }
        p.shape = p.ownedShape.get();
        return true;
    }
    case ColliderShape::Type::Mesh:
        break;
    }
    if (d.piece && !d.convex && !(p.body && !p.body->rb->isKinematic)) {
        // Read from the piece's cell at every use, checked when it was written: no copy of its own.
        if (d.piece->triangleCount() == 0) {
            return false;
        }
        // The vertices are already in world space and the scale passed in is 1, so a mirroring
        // transform shows in the sign of its determinant.
        const bool mirrored = glm::determinant(glm::mat3(p.collider->transform().localToWorldMatrix())) < 0.0f;
        // A still, static piece does without a shape: it goes into the static set, and Probe reads
        // its triangles when they are needed. Any other use, such as a trigger or a carried
        // collider, gets the shape made below.
        if (p.tag.kind == ProxyKind::Static && !p.tag.moves) {
            // Bound for the static set, which reads it without a shape.
            p.levelPiece = true;
            p.mirrored = mirrored;
            return true;
        }
        p.shape = &p.Mesh().smallMesh.emplace(static_cast<const MeshCollider&>(*p.collider), mirrored);
        return true;
    }
    const TriangleSource mesh(d);
    // A mesh without triangles is no error: the collider just stays unbuilt until something marks
    // it again. A bad mesh is logged and flagged as invalid as well.
    if (mesh.indexCount == 0) {
        return false;
    }
    if (!MeshValid(mesh, p.collider->sceneObject().name())) {
        p.invalid = true;
        return false;
    }
    // Moving bodies need solids; a kinematic one may carry a surface.
    const bool convex = d.convex || (p.body && !p.body->rb->isKinematic);
    if (convex) {
        std::vector<btVector3> points;
        // The scale goes into the points themselves, so the hull and its planes come out in the
        // collider's scaled space and the pose needs no scale.
        points.reserve(mesh.positions.size());
        for (const auto& v : mesh.positions) {
            points.push_back(Bt(v * scale));
        }
        btConvexHullComputer hull;
        hull.compute(points[0].m_floats, sizeof(btVector3), static_cast<int>(points.size()), 0, 0);
        if (hull.vertices.size() < 3) {
            LogErrorf("MeshCollider on {}: the convex hull of the mesh is empty", p.collider->sceneObject().name());
            p.invalid = true;
            return false;
        }
        // The mean of the corners lies inside the hull and tells which side of each face is the
        // outside.
        btVector3 centroid(0, 0, 0);
        for (int i = 0; i < hull.vertices.size(); ++i) {
            centroid += hull.vertices[i];
        }
        centroid /= static_cast<btScalar>(hull.vertices.size());
        // One plane per face, from three of its corners, kept as a normal n and an offset w with
        // the inside where n.x <= w. If the centroid lies in front, the plane is turned: n = (-1,
        // 0, 0) and w = -1 with the centroid at 0 become (1, 0, 0) and 1. RayAgainst tests rays
        // against these planes, so a face left out by mistake would open the hull.
        for (int f = 0; f < hull.faces.size(); ++f) {
            const btConvexHullComputer::Edge* e = &hull.edges[hull.faces[f]];
            const btVector3 a = hull.vertices[e->getSourceVertex()];
            const btVector3 b = hull.vertices[e->getTargetVertex()];
            const btVector3 c = hull.vertices[e->getNextEdgeOfFace()->getTargetVertex()];
            btVector3 n = (b - a).cross(c - a);
            if (n.length2() < 1e-20f) {
                continue;
            }
            n.normalize();
            float w = n.dot(a);
            if (n.dot(centroid) > w) {
                n = -n;
                w = -w;
            }
            p.Mesh().hullPlanes.emplace_back(n.x(), n.y(), n.z(), w);
        }
        auto shape =
            std::make_unique<btConvexHullShape>(hull.vertices[0].m_floats, hull.vertices.size(), sizeof(btVector3));
        btVector3 lo;
        btVector3 hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 extent = hi - lo;
        // A tenth of the thinnest side of the box, held between 0.0005 and 0.01: a side of 0.05
        // gets 0.005.
        shape->setMargin(std::max(0.0005f, std::min(0.01f, 0.1f * extent[extent.minAxis()])));
        p.ownedShape = std::move(shape);
        p.shape = p.ownedShape.get();
        return true;
    }
    // A mirroring scale turns the triangles over; swap two corners so their fronts stay where they were.
    const bool mirrored = scale.x * scale.y * scale.z < 0.0f;
    const size_t count = mesh.indexCount / 3;
    ColliderProxy::MeshData& own = p.Mesh();
    // The corners are copied out triangle by triangle without sharing, so triangle t starts at 3 *
    // t. The array gets its full size first, because the shape made from it keeps a pointer to its
    // data.
    own.triangles.resize(count * 3);
    btVector3* out = own.triangles.data();
    mesh.ForEachList([&](std::span<const uint32_t> list) {
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            out[0] = Bt(mesh.positions[list[i]] * scale);
            out[1] = Bt(mesh.positions[list[i + (mirrored ? 2 : 1)]] * scale);
            out[2] = Bt(mesh.positions[list[i + (mirrored ? 1 : 2)]] * scale);
            out += 3;
        }
    });
    if (count <= static_cast<size_t>(kSmallMeshTriangles)) {
        p.shape = &own.smallMesh.emplace(own.triangles.data(), static_cast<int>(count));
        return true;
    }
    // The corners already lie in order, so the index list is just 0, 1, 2 and so on; Bullet's mesh
    // interface asks for one.
    own.bvhIndices.resize(count * 3);
    for (size_t i = 0; i < own.bvhIndices.size(); ++i) {
        own.bvhIndices[i] = static_cast<int>(i);
    }
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(count);
    // Bullet does not copy the indices or corners but reads them through these pointers for as
    // long as the shape lives. Neither array may be resized until the shape is gone.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(own.bvhIndices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(own.triangles.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(own.triangles.data());
    part.m_vertexStride = sizeof(btVector3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    own.meshInterface = std::make_unique<btTriangleIndexVertexArray>();
    own.meshInterface->addIndexedMesh(part, PHY_INTEGER);
    p.ownedShape = std::make_unique<btBvhTriangleMeshShape>(own.meshInterface.get(), true, true);
    p.shape = p.ownedShape.get();
    return true;
}

void PhysicsWorld::Impl::Build(ColliderProxy& p) {
    // A collider's first build (a level's thousands) has nothing to undo.
    if (p.built || p.shape || p.object || p.ownedShape || p.mesh || p.body || p.awake || p.levelPiece || p.mover()) {
        Unbuild(p);
    }
    // Cleared before the work begins, so that a change marked while building queues the proxy
    // again.
    p.dirty = false;
    p.invalid = false;
    Collider& c = *p.collider;
    const SceneObject& object = c.sceneObject();
    const Carriers above = CarriersAbove(object);
    // The common case of a level: a solid piece that nothing carries skips the general path. These
    // conditions must agree with the kinds chosen below, because BuildPiece makes a still piece
    // without asking again.
    if (const StaticPiece* piece = c.AsLevelPiece(); piece && !c.isTrigger() && !above.body && !above.controller) {
        BuildPiece(p, *piece);
        return;
    }
    p.desc = c.shape();

    CharacterController* controller = c.AsController();
    // A controller belongs to no rigidbody, even with one above it. For any other collider a
    // rigidbody above takes precedence over a controller when the owner is chosen.
    Rigidbody* attached = controller ? nullptr : above.body;
    const CharacterController* carrier = controller ? controller : above.controller;
    p.tag = ProxyTag{};
    p.tag.collider = &c;
    p.tag.colliderProxy = &p;
    p.upright = controller != nullptr;
    if (controller) {
        p.tag.kind = ProxyKind::Controller;
        p.tag.moves = true;
    } else if (c.isTrigger()) {
        p.tag.kind = ProxyKind::Trigger;
        p.tag.moves = attached || carrier;
    } else if (attached) {
        p.tag.kind = ProxyKind::BodyPart;
        p.tag.moves = true;
        // BuildBody places each part by its offset alone, without any turn of its own, so only a
        // collider on the body's own object joins the compound.
        if (&attached->sceneObject() == &object) {
            p.body = attached->body_.ptr;
        }
    } else {
        p.tag.kind = ProxyKind::Static;
        p.tag.moves = carrier != nullptr;
    }
    // PairWanted keeps colliders of one owner apart, so what a body or controller carries takes
    // the carrier's object as its owner, while a lone collider has its own object.
    p.tag.owner = attached ? &attached->sceneObject() : carrier ? &carrier->sceneObject() : &object;
    p.tag.rigidbody = attached;

    const Transform& t = c.transform();
    p.builtScale = t.lossyScale();
    // The triangles of a piece are in world space already, so they are taken as they are.
    if (!BuildShape(p, p.desc.piece ? glm::vec3(1.0f) : p.builtScale)) {
        // Without a shape the proxy stays in the list of colliders but out of the world, with
        // nothing half made left behind. The next change to the collider tries again.
        p.body = nullptr;
        p.shape = nullptr;
        p.ownedShape.reset();
        p.mesh.reset();
        return;
    }
    // SyncCollider compares with these values to notice a move or a change of layer.
    p.lastMatrix = t.localToWorldMatrix();
    p.lastLayer = object.layer();
    p.pose = ProxyPose(p);
    p.built = true;
    changedSinceScan = true;
    if (p.mover()) {
        moversStale = true;
    }
    // The kind changes to Piece only now, since BuildShape asks for Static. The static set takes
    // the proxy, and no object is made for it.
    if (p.tag.kind == ProxyKind::Static && !p.tag.moves && p.concave()) {
        p.tag.kind = ProxyKind::Piece;
        pieces.Insert(p);
        return;
    }
    p.object = std::make_unique<PooledObject>();
    p.object->setCollisionShape(p.shape);
    p.object->setUserPointer(&p.tag);
    p.object->setFriction(c.material().friction);
    p.object->setRestitution(c.material().bounciness);
    p.object->setWorldTransform(p.pose);
    switch (p.tag.kind) {
    case ProxyKind::Static:
        p.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        break;
    case ProxyKind::Controller:
        p.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        break;
    default:
        // Triggers and body parts are there to be found and not to push; for a rigidbody the
        // compound does the pushing.
        p.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        break;
    }
    // Static colliders sleep, so Bullet never refreshes their boxes; the sync moves them when they move.
    const Broadphase::Filter filter = Broadphase::FilterOf(p.tag);
    world.addCollisionObject(p.object.get(), filter.group, filter.mask);
    const bool sleeps = filter.group & (Broadphase::kRestingGroups | Broadphase::kCarried);
    p.object->forceActivationState(sleeps ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    if (p.tag.kind == ProxyKind::Controller) {
        // Enters the controller in the awake list, from which RestControllers puts it to sleep
        // once it stands still.
        StirController(p);
    }
    if (p.body) {
        // The part joins the list first, and then the body is taken out and marked, so the same
        // Flush rebuilds it with this shape.
        p.body->parts.push_back(&p);
        DetachBody(*p.body);
    }
}

// Fills in by hand what Build would work out for a still piece, without copying a description or
// making a shape or a Bullet object. A new field that Build sets for pieces has to be set here
// too.
void PhysicsWorld::Impl::BuildPiece(ColliderProxy& p, const StaticPiece& piece) {
    Collider& c = *p.collider;
    const SceneObject& object = c.sceneObject();
    ColliderShape& d = p.desc; // as MeshCollider::shape() gives it
    d.type = ColliderShape::Type::Mesh;
    d.center = glm::vec3(0.0f);
    d.size = glm::vec3(1.0f);
    d.radius = 0.5f;
    d.height = 2.0f;
    d.direction = 1;
    d.mesh.reset();
    d.renderMesh.reset();
    d.piece = &piece;
    d.convex = false;
    p.tag = ProxyTag{};
    p.tag.collider = &c;
    p.tag.colliderProxy = &p;
    p.tag.owner = &object;
    p.upright = false;
    const Transform& t = c.transform();
    p.builtScale = t.lossyScale();
    p.offset = glm::vec3(0.0f);
    // A piece without triangles stays unbuilt, so queries and events pass it over.
    if (piece.triangleCount() == 0) {
        return;
    }
    const glm::mat4& m = t.localToWorldMatrix();
    p.levelPiece = true;
    p.mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    p.lastMatrix = m;
    p.lastLayer = object.layer();
    p.pose = btTransform::getIdentity();
    p.built = true;
    changedSinceScan = true;
    p.tag.kind = ProxyKind::Piece;
    pieces.Insert(p);
}

void PhysicsWorld::Impl::BuildBody(BodyProxy& b) {
    b.dirty = false;
    b.resting = false;
    // The body must be out of Bullet while its shape, mass and flags change.
    if (b.inWorld) {
        world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    Rigidbody& rb = *b.rb;
    const Transform& t = rb.transform();
    // Creation order makes the numbers of the parts independent of the order in which they were
    // built. The number is the child's index in the compound, by which SideCollider finds the
    // collider of a contact, and part 0 lends its friction and bounce to the whole body.
    std::sort(b.parts.begin(), b.parts.end(), [](const ColliderProxy* x, const ColliderProxy* y) {
        return x->collider->creationOrder() < y->collider->creationOrder();
    });
    std::unique_ptr<btCompoundShape> compound;
    btCompoundShape* shared = nullptr;
    if (b.parts.size() == 1 && !b.parts[0]->ownedShape && b.parts[0]->desc.type == ColliderShape::Type::Box) {
        // One shared box at one offset: the compound is shared too.
        ColliderProxy& part = *b.parts[0];
        part.childIndex = 0;
        // The key is the address of the shared box with the offset, since the same box at another
        // offset makes another compound.
        const ShapeKey key{part.shape, part.offset.x, part.offset.y, part.offset.z};
        if (auto it = sharedBodies.find(key); it != sharedBodies.end()) {
            shared = it->second.get();
        } else if (sharedBodies.size() < kSharedShapes) {
            auto made = std::make_unique<btCompoundShape>(false, 1);
            made->addChildShape(btTransform(btQuaternion::getIdentity(), Bt(part.offset)), part.shape);
            shared = made.get();
            sharedBodies.emplace(key, std::move(made));
        }
    }
    if (!shared) {
        compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.parts.size()));
        for (size_t i = 0; i < b.parts.size(); ++i) {
            ColliderProxy& part = *b.parts[i];
            part.childIndex = static_cast<int>(i);
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), Bt(part.offset)), part.shape);
        }
    }
    btCollisionShape* shape = shared ? shared : compound.get();
    if (b.parts.empty()) {
        // A body without solid colliders still falls; it just meets nothing.
        if (!b.placeholder) {
            b.placeholder = std::make_unique<btSphereShape>(0.01f);
        }
        shape = b.placeholder.get();
    }

    b.kinematic = rb.isKinematic;
    // Bullet takes a mass of zero for an immovable object, so a dynamic body gets at least a tiny
    // one, while a kinematic body is given zero on purpose.
    b.mass = std::max(rb.mass, 1e-7f);
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) {
        shape->calculateLocalInertia(b.mass, inertia);
    }
    const btTransform pose(Bt(t.rotation()), Bt(t.position()));
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(b.kinematic ? 0.0f : b.mass, nullptr, shape, inertia);
        b.body = std::make_unique<PooledBody>(info);
        b.body->setUserPointer(&b.tag);
    } else {
        b.body->setCollisionShape(shape);
        b.body->setMassProps(b.kinematic ? 0.0f : b.mass, inertia);
    }
    // This assignment frees the old compound, so it has to follow setCollisionShape, which ends
    // the body's use of it.
    b.compound = std::move(compound);
    b.body->setWorldTransform(pose);
    // Bullet also keeps an interpolation pose, from which it works out motion. Both are set, so
    // that placing the body does not count as movement.
    b.body->setInterpolationWorldTransform(pose);
    b.lastMatrix = t.localToWorldMatrix();
    if (!b.parts.empty()) {
        b.body->setFriction(b.parts[0]->collider->material().friction);
        b.body->setRestitution(b.parts[0]->collider->material().bounciness);
    }
    int flags = b.body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    // Without parts the shape is just the tiny placeholder ball, which must not push anything.
    if (b.parts.empty()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    b.body->setCollisionFlags(flags);
    b.body->updateInertiaTensor();
    b.body->setSleepingThresholds(0.2f, 0.2f);
    // Kinematic state and mass were stored above, so this call does not mark the body dirty again
    // but sets all the rest. It comes before addRigidBody, which gives the body the world's
    // gravity unless the flag set here forbids it.
    SyncBodySettings(b, true);
    const Broadphase::Filter filter = Broadphase::FilterOf(b.tag);
    world.addRigidBody(b.body.get(), filter.group, filter.mask);
    b.inWorld = true;
    changedSinceScan = true;
    b.body->forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    b.body->setDeactivationTime(0);
    if (!b.kinematic) {
        // The factors are 1 for free axes and 0 for frozen ones, so velocity along a frozen axis
        // is dropped.
        b.body->setLinearVelocity(Bt(rb.velocity) * b.body->getLinearFactor());
        b.body->setAngularVelocity(Bt(rb.angularVelocity) * b.body->getAngularFactor());
    }
    // Remembers what the body started with; ApplyInputs takes any later difference as a velocity
    // set from outside.
    b.lastVelocity = rb.velocity;
    b.lastAngular = rb.angularVelocity;
}

void PhysicsWorld::Impl::SyncBodySettings(BodyProxy& b, bool all) {
    Rigidbody& rb = *b.rb;
    // Either change alters how the body is set up in Bullet and its inertia, so it needs a
    // rebuild. BuildBody calls back with all set, so the other settings are not lost by returning
    // here.
    if (rb.isKinematic != b.kinematic || (!b.kinematic && std::max(rb.mass, 1e-7f) != b.mass)) {
        MarkDirty(b);
        return;
    }
    btRigidBody& body = *b.body;
    if (all || rb.useGravity != b.useGravity) {
        // Without the flag Bullet would hand the body the world's gravity again whenever it is
        // added or the world's gravity changes, so flag and gravity are set together.
        b.useGravity = rb.useGravity;
        body.setFlags(rb.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                    : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(rb.useGravity ? Bt(gravity) : btVector3(0, 0, 0));
    }
    if (all || rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        // Drag d slows by a factor (1 - d * step) each 0.02 s step; Bullet damps by (1 - k) per second.
        auto perSecond = [](float drag) {
            // A level's bodies mostly share a drag or two.
            static float lastDrag = 0.0f;
            static float lastDamping = 0.0f;
            if (drag == lastDrag) {
                return lastDamping;
            }
            // Drag 1 keeps 0.98 of the speed in each step, which over the 50 steps of a second is
            // 0.98^50, about 0.36, so the damping is about 0.64. A drag of 50 or more stops the
            // body at once, and a negative one counts as none.
            const float perStep = std::clamp(1.0f - std::max(drag, 0.0f) * 0.02f, 0.0f, 1.0f);
            lastDrag = drag;
            lastDamping = 1.0f - std::pow(perStep, 50.0f);
            return lastDamping;
        };
        body.setDamping(perSecond(rb.drag), perSecond(rb.angularDrag));
    }
    if (!all && (rb.useGravity != b.useGravity || rb.constraints != b.constraints)) {
        // Unfrozen, or given gravity: a sleeping body must notice, or it would hang where it slept.
        body.activate(true);
    }
    if (all || rb.constraints != b.constraints || rb.collisionDetectionMode != b.ccd) {
        b.constraints = rb.constraints;
        b.ccd = rb.collisionDetectionMode;
        const auto free = [&](RigidbodyConstraints c) { return HasAll(rb.constraints, c) ? 0.0f : 1.0f; };
        body.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                       free(RigidbodyConstraints::FreezePositionY),
                                       free(RigidbodyConstraints::FreezePositionZ)));
        body.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                        free(RigidbodyConstraints::FreezeRotationY),
                                        free(RigidbodyConstraints::FreezeRotationZ)));
        if (rb.collisionDetectionMode != CollisionDetectionMode::Discrete) {
            btVector3 lo;
            btVector3 hi;
            body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 extent = hi - lo;
            // Bullet sweeps a ball for a body that moves further than the threshold in one step.
            // Both numbers follow from the thinnest side: 0.2 gives a threshold of 0.1 and a ball
            // of radius 0.08. The lower limit of 0.01 keeps the threshold above zero, which would
            // switch the sweep off.
            const float size = std::max(extent[extent.minAxis()], 0.01f);
            body.setCcdMotionThreshold(size * 0.5f);
            body.setCcdSweptSphereRadius(size * 0.4f);
        } else {
            body.setCcdMotionThreshold(0.0f);
        }
    }
}

// Brings Bullet in line with the queues: removals, then builds. RemoveRetired runs once more after
// the builds for what they themselves have retired, and the static set settles last, when all
// pieces are in place.
void PhysicsWorld::Impl::Flush() {
    if (retired.empty() && dirtyColliders.empty() && dirtyBodies.empty()) {
        pieces.Settle(bodies); // what the sync moved
        return;
    }
    RemoveRetired();
    pieces.Reclaim();
    carriersParent_ = nullptr;
    // From here to EndBatch new broadphase proxies wait in a list, so that many of them can join
    // the trees together.
    broadphase.BeginBatch();
    // Building a collider can dirty its body; building a body dirties nothing.
    while (!dirtyColliders.empty() || !dirtyBodies.empty()) {
        // Swapped, so that marks made during the loop land in the other list and get their turn in
        // the next round. An entry can be null after ForgetDirty, or belong to a proxy that is no
        // longer dirty.
        flushingColliders.swap(dirtyColliders);
        dirtyColliders.clear();
        for (size_t i = 0; i < flushingColliders.size(); ++i) {
            if (ColliderProxy* p = flushingColliders[i]; p && p->dirty) {
                Build(*p);
            }
        }
        flushingColliders.clear();
        // Bodies come after all colliders of the round, since their compounds are put together
        // from the shapes built above.
        flushingBodies.swap(dirtyBodies);
        dirtyBodies.clear();
        for (size_t i = 0; i < flushingBodies.size(); ++i) {
            if (BodyProxy* b = flushingBodies[i]; b && b->dirty) {
                BuildBody(*b);
            }
        }
        flushingBodies.clear();
    }
    broadphase.EndBatch();
    RemoveRetired();
    pieces.Settle(bodies);
}

void PhysicsWorld::Impl::SyncCollider(ColliderProxy& p, bool& rescaled) {
    if (!p.built) {
        return;
    }
    const Transform& t = p.collider->transform();
    const glm::mat4& m = t.localToWorldMatrix();
    const int layer = p.collider->sceneObject().layer();
    // Exact comparison is enough here: an untouched transform gives the same numbers again, and
    // any difference at all means a change.
    if (m == p.lastMatrix && layer == p.lastLayer) {
        return;
    }
    changedSinceScan = true;
    const bool moved = m != p.lastMatrix;
    p.lastMatrix = m;
    p.lastLayer = layer;
    // Shapes have the scale built in, so a new scale needs a rebuild. The pose is left to Build as
    // well, and rescaled tells the caller to run another Flush.
    if (moved && t.lossyScale() != p.builtScale) {
        MarkDirty(p);
        rescaled = true;
        return;
    }
    p.pose = ProxyPose(p);
    if (!p.object) {
        pieces.Moved(p);
        return;
    }
    // Only the layer has changed. It is no part of the Bullet object, so there is nothing to move.
    if (!moved) {
        return;
    }
    p.object->setWorldTransform(p.pose);
    world.updateSingleAabb(p.object.get());
    if (p.tag.kind == ProxyKind::Controller) {
        StirController(p);
    } else if (p.tag.kind == ProxyKind::Static) {
        // Bodies resting on a collider that moves must notice.
        btVector3 lo;
        btVector3 hi;
        p.shape->getAabb(p.pose, lo, hi);
        // Grown a little, so that a body lying on the collider with a small gap is woken too. A
        // body that is awake or kinematic needs no waking.
        const btVector3 pad(0.05f, 0.05f, 0.05f);
        for (auto& b : bodies) {
            if (b->inWorld && !b->kinematic && !b->body->isActive()) {
                btVector3 blo;
                btVector3 bhi;
                b->body->getAabb(blo, bhi);
                if (TestAabbAgainstAabb2(lo - pad, hi + pad, blo, bhi)) {
                    b->body->activate(true);
                }
            }
        }
    }
}

// Carries over a move of the transform that did not come from the simulation. WriteBack stores the
// matrix it has written, so the world's own moves compare equal here and return early; without
// that each simulated body would be put back in place and woken after every step.
void PhysicsWorld::Impl::SyncBody(BodyProxy& b) {
    if (!b.inWorld) {
        return;
    }
    const Transform& t = b.rb->transform();
    const glm::mat4& m = t.localToWorldMatrix();
    if (m == b.lastMatrix) {
        return;
    }
    b.lastMatrix = m;
    changedSinceScan = true;
    const btTransform pose(Bt(t.rotation()), Bt(t.position()));
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    world.updateSingleAabb(b.body.get());
    if (!b.kinematic) {
        b.body->activate(true);
    }
}

// Catches up with queued components and with transforms that changed. With all set, Flush runs
// once more at the end even if nothing was rescaled, so that the static set settles the pieces
// that moved; otherwise they wait for a later flush.
void PhysicsWorld::Impl::Sync(bool all) {
    Flush();
    // Only where the transforms say they changed (or their layer did): every body and collider watches its own.
    Transform::TakeChanges(changed);
    // Bodies first, then colliders, which may stand on them.
    changedColliders.clear();
    for (Transform* t : changed) {
        if (!t) {
            continue;
        }
        for (const auto& c : t->sceneObject().components()) {
            // The kind stands in for a cast, so the static casts below are sound. A component
            // without a proxy has not been added and is passed over.
            const PhysicsKind kind = KindOf(*c);
            if (kind == PhysicsKind::Body) {
                if (auto* rb = static_cast<Rigidbody*>(c.get()); rb->body_.ptr) {
                    SyncBody(*rb->body_.ptr);
                }
            } else if (kind == PhysicsKind::Collider) {
                if (auto* collider = static_cast<Collider*>(c.get()); collider->proxy_.ptr) {
                    changedColliders.push_back(collider->proxy_.ptr);
                }
            }
        }
    }
    bool rescaled = false;
    for (ColliderProxy* p : changedColliders) {
        SyncCollider(*p, rescaled);
    }
    if (rescaled || all) {
        Flush();
    }
}

// Gathers the movers again only after one was built or taken out. The list holds plain pointers to
// proxies that may have been freed since, so it has to be refreshed before it is read.
void PhysicsWorld::Impl::RefreshMovers() {
    if (!moversStale) {
        return;
    }
    movers.clear();
    for (auto& p : colliders) {
        if (p->mover()) {
            movers.push_back(p.get());
        }
    }
    moversStale = false;
}

void PhysicsWorld::Impl::StirController(ColliderProxy& p) {
    // The flag keeps the controller awake through the next step. The list is joined just once, and
    // the slot lets Detach take the entry out without a search.
    p.movedSinceStep = true;
    if (!p.awake && p.object) {
        p.awake = true;
        p.object->forceActivationState(DISABLE_DEACTIVATION);
        p.awakeSlot = awakeControllers.size();
        awakeControllers.push_back(&p);
    }
}

void PhysicsWorld::Impl::RestControllers() {
    for (size_t i = 0; i < awakeControllers.size();) {
        ColliderProxy& p = *awakeControllers[i];
        // A controller that moved gets this step awake with its flag cleared, and goes to sleep at
        // the following step if it has not moved again by then.
        if (p.movedSinceStep) {
            p.movedSinceStep = false;
            ++i;
            continue;
        }
        // Bullet neither refreshes a sleeping object's box nor lets it wake what it touches; the sync moves it.
        p.awake = false;
        p.object->forceActivationState(ISLAND_SLEEPING);
        // The last entry takes this place, and i is not advanced, so that entry is looked at next.
        awakeControllers[i] = awakeControllers.back();
        awakeControllers[i]->awakeSlot = i;
        awakeControllers.pop_back();
    }
}

// True when a step would find nothing to do: no change since the last scan, no controller awake
// and no body active. Code that alters the world must set changedSinceScan or wake a body, or Step
// will pass over the change.
bool PhysicsWorld::Impl::Quiet() const {
    if (changedSinceScan || !awakeControllers.empty()) {
        return false;
    }
    for (const auto& b : bodies) {
        if (b->inWorld && b->body->isActive()) {
            return false;
        }
    }
    return true;
}

// Compares each value that a step takes from the rigidbody with what was handed over last. A new
// setting has to be added here too, or a change to it goes unnoticed while the body rests.
bool PhysicsWorld::Impl::Untouched(const detail::BodyProxy& b) {
    const Rigidbody& rb = *b.rb;
    return b.resting && !rb.movePosition_ && !rb.moveRotation_ && rb.pendingForce_ == glm::vec3(0.0f) &&
           rb.pendingAcceleration_ == glm::vec3(0.0f) && rb.velocity == b.lastVelocity &&
           rb.angularVelocity == b.lastAngular && rb.isKinematic == b.kinematic &&
           std::max(rb.mass, 1e-7f) == b.mass && rb.useGravity == b.useGravity && rb.drag == b.drag &&
           rb.angularDrag == b.angularDrag && rb.constraints == b.constraints && rb.collisionDetectionMode == b.ccd &&
           !b.body->isActive();
}

void PhysicsWorld::Impl::ApplyInputs(float dt) {
    // A level's hundreds of sleeping bodies cost a look each, no more.
    for (auto& bp : bodies) {
        if (bp->inWorld && !Untouched(*bp)) {
            bp->resting = false;
            SyncBodySettings(*bp);
        }
    }
    // SyncBodySettings may have queued bodies for a rebuild, which has to be done before forces
    // and moves go in.
    Flush();
    for (auto& bp : bodies) {
        BodyProxy& b = *bp;
        if (!b.inWorld || b.resting) {
            continue;
        }
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        const bool moved = rb.moveRotation_ || rb.movePosition_;
        if (moved) {
            // Starts from the present pose, so a request for position alone keeps the rotation,
            // and the other way round.
            btTransform target = body.getWorldTransform();
            if (rb.movePosition_) {
                target.setOrigin(Bt(*rb.movePosition_));
            }
            if (rb.moveRotation_) {
                target.setRotation(Bt(glm::normalize(*rb.moveRotation_)));
            }
            body.setWorldTransform(target);
            // A dynamic body is simply put at the target. A kinematic one keeps its old
            // interpolation pose, from which Bullet works out the velocity with which it pushes
            // what it meets.
            if (!b.kinematic) {
                body.setInterpolationWorldTransform(target);
                body.activate(true);
            }
        }
        // WriteBack restores frozen axes to this pose. It is taken after the requested move, so
        // that the move itself is not undone.
        b.preStep = body.getWorldTransform();
        if (b.kinematic) {
            // Forces have no effect on a kinematic body and are dropped, so that they do not pile
            // up until it turns dynamic.
            rb.pendingForce_ = glm::vec3(0.0f);
            rb.pendingAcceleration_ = glm::vec3(0.0f);
            continue;
        }
        glm::vec3 v = rb.velocity;
        // A velocity that differs from the one written back last was set from outside and has to
        // be passed on to Bullet.
        bool push = v != b.lastVelocity;
        // Force is divided by mass, acceleration is not: force 10, mass 2, acceleration 1 and a
        // step of 0.02 give (5 + 1) * 0.02 = 0.12.
        const glm::vec3 dv = (rb.pendingForce_ / b.mass + rb.pendingAcceleration_) * dt;
        if (dv != glm::vec3(0.0f)) {
            v += dv;
            push = true;
        }
        // Used up by this step; a lasting force has to be added again before each one.
        rb.pendingForce_ = glm::vec3(0.0f);
        rb.pendingAcceleration_ = glm::vec3(0.0f);
        if (push) {
            body.setLinearVelocity(Bt(v) * body.getLinearFactor());
            body.activate(true);
        }
        if (rb.angularVelocity != b.lastAngular) {
            body.setAngularVelocity(Bt(rb.angularVelocity) * body.getAngularFactor());
            body.activate(true);
            push = true;
        }
        // Frozen in every axis, a body cannot move: it is at rest from the start, without Bullet's seconds of
        // stillness before sleeping. Bullet still keeps it awake while its island holds something moving, and a
        // moving controller or body that touches it wakes it.
        if (!push && !moved && HasAll(b.constraints, RigidbodyConstraints::FreezeAll) &&
            body.getActivationState() == ACTIVE_TAG) {
            body.setDeactivationTime(gDeactivationTime + 1.0f);
        }
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& bp : bodies) {
        BodyProxy& b = *bp;
        if (!b.inWorld) {
            continue;
        }
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        Transform& t = rb.transform();
        const bool moved = rb.movePosition_ || rb.moveRotation_;
        // ApplyInputs has carried the requests out, so they are spent, whatever kind of body this
        // is.
        rb.movePosition_.reset();
        rb.moveRotation_.reset();
        if (b.kinematic) {
            // A kinematic body moves on request alone, so without one its transform is left as it
            // is.
            if (moved) {
                const btTransform& pose = body.getWorldTransform();
                t.SetPositionAndRotation(Gl(pose.getOrigin()), Gl(pose.getRotation()));
                b.lastMatrix = t.localToWorldMatrix();
            }
            continue;
        }
        // Asleep: on the first step at rest the velocities are set to zero and resting is noted,
        // and later steps leave at once. While resting holds and nothing is changed from outside,
        // ApplyInputs passes the body over too.
        if (!body.isActive() && !moved) {
            if (!b.resting) {
                rb.velocity = glm::vec3(0.0f);
                rb.angularVelocity = glm::vec3(0.0f);
                b.lastVelocity = rb.velocity;
                b.lastAngular = rb.angularVelocity;
                b.preStep = body.getWorldTransform();
                b.resting = true;
            }
            continue;
        }
        b.resting = false;
        btTransform pose = body.getWorldTransform();
        btVector3 origin = pose.getOrigin();
        btVector3 v = body.getLinearVelocity();
        const btVector3 factor = body.getLinearFactor();
        const bool rotationFrozen = body.getAngularFactor().isZero();
        bool clamped = rotationFrozen;
        for (int i = 0; i < 3; ++i) {
            // A frozen axis holds exactly, whatever the solver's corrections did.
            if (factor[i] == 0.0f && (origin[i] != b.preStep.getOrigin()[i] || v[i] != 0.0f)) {
                origin[i] = b.preStep.getOrigin()[i];
                v[i] = 0.0f;
                clamped = true;
            }
        }
        if (clamped) {
            // With rotation frozen on all three axes, the basis from before the step is put back,
            // so small turns from the solver do not add up.
            if (rotationFrozen) {
                pose.setBasis(b.preStep.getBasis());
            }
            pose.setOrigin(origin);
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            body.setLinearVelocity(v);
        }
        // Writing the position alone spares the transform's rotation a round trip through Bullet's
        // matrices, which could change its last digits.
        if (rotationFrozen) {
            t.position(Gl(pose.getOrigin()));
        } else {
            t.SetPositionAndRotation(Gl(pose.getOrigin()), Gl(pose.getRotation()));
        }
        b.lastMatrix = t.localToWorldMatrix();
        rb.velocity = Gl(v);
        rb.angularVelocity = Gl(body.getAngularVelocity());
        b.lastVelocity = rb.velocity;
        b.lastAngular = rb.angularVelocity;
    }
}

// Dresses the one shared object as the given piece. The reference describes that piece only until
// the next call, so callers test one piece before they ask for another. The tag goes along, so
// that callbacks can find the collider.
btCollisionObject& PhysicsWorld::Impl::Probe(ColliderProxy& piece) {
    if (piece.levelPiece) {
        probeShape.ReadPiece(static_cast<const MeshCollider&>(*piece.collider), piece.mirrored, piece.lo, piece.hi);
        probe.setCollisionShape(&probeShape);
    } else {
        probe.setCollisionShape(piece.shape);
    }
    probe.setWorldTransform(piece.pose);
    probe.setUserPointer(&piece.tag);
    return probe;
}

namespace {

// The collider a contact point belongs to on one side of a manifold.
Collider* SideCollider(const ProxyTag& tag, const detail::StaticSet& pieces, int partId, int index) {
    switch (tag.kind) {
    case ProxyKind::Body: {
        const BodyProxy* body = tag.bodyProxy;
        if (!body || body->parts.empty()) {
            return nullptr;
        }
        // For a compound the index is the number of the child, which equals its place in parts.
        // Any other index falls back to the first part.
        if (index >= 0 && index < static_cast<int>(body->parts.size())) {
            return body->parts[static_cast<size_t>(index)]->collider;
        }
        return body->parts[0]->collider;
    }
    case ProxyKind::Level: {
        // One level object stands for many pieces, and the part number names the one touched. The
        // contact is dropped if that piece is on another layer than the object or is leaving.
        const ColliderProxy* piece = pieces.Piece(partId);
        return piece && piece->pieceLayer == tag.levelLayer && !Leaving(piece->tag) ? piece->collider : nullptr;
    }
    default:
        return tag.collider;
    }
}

// Keeps the smallest distance of all contact points. Without any it stays huge and counts as no
// touch.
struct TouchResult : btCollisionWorld::ContactResultCallback {
    float closest = BT_LARGE_FLOAT;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        closest = std::min(closest, cp.getDistance());
        return 0;
    }
};

} // namespace

void PhysicsWorld::Impl::Scan(std::vector<PendingEvent>& events) {
    // Each scan has its own number. A pair found touching is stamped with it, and at the end the
    // pairs that still carry an older one are those that have come apart.
    ++stamp;
    struct Touch {
        Collider* a;
        Collider* b;
        float closest;
        int first;
    };
    std::vector<Touch> touches;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const ProxyTag* ta = TagOf(m->getBody0());
        const ProxyTag* tb = TagOf(m->getBody1());
        const int points = m->getNumContacts();
        if (!ta || !tb || points == 0 || !dispatcher.PairActive(*ta, *tb)) {
            continue;
        }
        // Bullet keeps a pair's last contacts until its broadphase tidies the pair away, a few steps later at most,
        // and may keep them deep for shapes that moved apart along the normal; two objects whose boxes are further
        // apart than any contact that counts touch nothing any more.
        const btBroadphaseProxy* pa = m->getBody0()->getBroadphaseHandle();
        const btBroadphaseProxy* pb = m->getBody1()->getBroadphaseHandle();
        const btVector3 pad(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
        if (pa && pb && !TestAabbAgainstAabb2(pa->m_aabbMin - pad, pa->m_aabbMax + pad, pb->m_aabbMin, pb->m_aabbMax)) {
            continue;
        }
        const bool trigger = ta->kind == ProxyKind::Trigger || tb->kind == ProxyKind::Trigger;
        // One manifold can hold several collider pairs: the parts of a body, the pieces of a level.
        touches.clear();
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            Collider* ca = SideCollider(*ta, pieces, pt.m_partId0, pt.m_index0);
            Collider* cb = SideCollider(*tb, pieces, pt.m_partId1, pt.m_index1);
            if (!ca || !cb || ca == cb) {
                continue;
            }
            // Points are grouped by their pair of colliders, with the smallest distance and the
            // number of the point that had it.
            auto it =
                std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.a == ca && t.b == cb; });
            if (it == touches.end()) {
                touches.push_back(Touch{ca, cb, pt.getDistance(), k});
            } else if (pt.getDistance() < it->closest) {
                it->closest = pt.getDistance();
                it->first = k;
            }
        }
        for (const Touch& touch : touches) {
            const PairKey key = KeyOf(*touch.a, *touch.b);
            auto& pairs = trigger ? triggerPairs : contactPairs;
            auto it = pairs.find(key);
            if (it != pairs.end()) {
                // Already touching: stays so while the contact lasts, so resting bodies do not flicker.
                if (touch.closest <= (trigger ? kTriggerStay : gContactBreakingThreshold)) {
                    it->second.stamp = stamp;
                }
                continue;
            }
            // Starting is stricter than staying: a trigger pair starts at a distance of 0 or less
            // but lasts up to 0.001, so at 0.0005 a known pair lives on and a new one is not made.
            // Solid pairs start at kTouch and last up to Bullet's breaking threshold.
            if (touch.closest > (trigger ? 0.0f : kTouch)) {
                continue;
            }
            pairs.emplace(key, PairRecord{Ref<Collider>(touch.a), Ref<Collider>(touch.b), stamp});
            PendingEvent event{trigger ? PendingEvent::Type::TriggerEnter : PendingEvent::Type::CollisionEnter,
                               key,
                               Ref<Collider>(touch.a),
                               Ref<Collider>(touch.b),
                               {}};
            if (!trigger) {
                // Goes once round all points from the closest one: with 4 points and first = 2 the
                // order is 2, 3, 0, 1.
                for (int k = 0; k < points; ++k) {
                    const int at = (touch.first + k) % points; // the closest first
                    const btManifoldPoint& pt = m->getContactPoint(at);
                    // Leaves out points that belong to another pair of colliders in the same
                    // manifold, and points with a gap.
                    if (pt.getDistance() > kTouch || SideCollider(*ta, pieces, pt.m_partId0, pt.m_index0) != touch.a ||
                        SideCollider(*tb, pieces, pt.m_partId1, pt.m_index1) != touch.b) {
                        continue;
                    }
                    // The normal points towards the first collider's side; Deliver turns it round
                    // for the other.
                    event.contactsForA.push_back(ContactPoint{Gl(pt.m_positionWorldOnB), Gl(pt.m_normalWorldOnB),
                                                              pt.getDistance(), touch.a, touch.b});
                }
            }
            events.push_back(std::move(event));
        }
    }
    // Has to come before the loop below, which would take trigger pairs with pieces for ended ones
    // as long as they are not stamped.
    ScanTriggerPieces(stamp, events);
    for (auto* pairs : {&triggerPairs, &contactPairs}) {
        // Only triggers report an exit. A solid pair that ends just loses its record, so the next
        // touch is a new enter.
        const bool trigger = pairs == &triggerPairs;
        for (auto it = pairs->begin(); it != pairs->end();) {
            if (it->second.stamp == stamp) {
                ++it;
                continue;
            }
            Collider* a = it->second.a.get();
            Collider* b = it->second.b.get();
            // A collider that left the world (disabled or destroyed) drops its pairs without an exit.
            if (trigger && a && b && a->proxy_.ptr && b->proxy_.ptr && !Leaving(a->proxy_->tag) &&
                !Leaving(b->proxy_->tag)) {
                events.push_back(
                    PendingEvent{PendingEvent::Type::TriggerExit, it->first, it->second.a, it->second.b, {}});
            }
            it = pairs->erase(it);
        }
    }
}

// Moving triggers against the static pieces, one by one, so each piece enters and leaves on its own.
void PhysicsWorld::Impl::ScanTriggerPieces(uint32_t stampNow, std::vector<PendingEvent>& events) {
    if (pieces.size() == 0) {
        return;
    }
    RefreshMovers();
    for (ColliderProxy* pp : movers) {
        ColliderProxy& trigger = *pp;
        if (trigger.tag.kind != ProxyKind::Trigger || !trigger.tag.moves || !trigger.built || Leaving(trigger.tag)) {
            continue;
        }
        btVector3 lo;
        btVector3 hi;
        trigger.shape->getAabb(trigger.pose, lo, hi);
        std::vector<ColliderProxy*> near;
        pieces.ForEachInBox(lo, hi, [&](ColliderProxy& piece) {
            if (!Leaving(piece.tag) && dispatcher.PairActive(trigger.tag, piece.tag)) {
                near.push_back(&piece);
            }
        });
        for (ColliderProxy* piece : near) {
            TouchResult touch;
            // The test runs outside the walk over the static set, with the probe set up again for
            // each piece. The limits are those of Scan: 0 to start and kTriggerStay to stay.
            world.contactPairTest(trigger.object.get(), &Probe(*piece), touch);
            const PairKey key = KeyOf(*trigger.collider, *piece->collider);
            auto it = triggerPairs.find(key);
            if (it != triggerPairs.end()) {
                if (touch.closest <= kTriggerStay) {
                    it->second.stamp = stampNow;
                }
                continue;
            }
            if (touch.closest > 0.0f) {
                continue;
            }
            triggerPairs.emplace(key,
                                 PairRecord{Ref<Collider>(trigger.collider), Ref<Collider>(piece->collider), stampNow});
            events.push_back(PendingEvent{PendingEvent::Type::TriggerEnter,
                                          key,
                                          Ref<Collider>(trigger.collider),
                                          Ref<Collider>(piece->collider),
                                          {}});
        }
    }
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::current() {
    // The world belongs to the engine, so without one there is none and callers have to check for
    // null.
    Engine* engine = Engine::instance();
    return engine ? &engine->physics() : nullptr;
}

size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}
size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Shifting a 32-bit row by more than 31 is undefined, so other numbers are refused.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        LogErrorf("Physics.IgnoreLayerCollision: layers {} and {} must lie in 0..31", layer1, layer2);
        return;
    }
    auto& m = impl_->layerMatrix;
    // Both rows change, so the matrix stays symmetric and one look-up in LayersCollide is enough.
    // Ignoring layers 2 and 5 clears bit 5 of row 2 and bit 2 of row 5.
    if (ignore) {
        m[layer1] &= ~(1u << layer2);
        m[layer2] &= ~(1u << layer1);
        return;
    }
    m[layer1] |= 1u << layer2;
    m[layer2] |= 1u << layer1;
    impl_->changedSinceScan = true;
    // Pairs that were kept apart meet again at once.
    for (auto& b : impl_->bodies) {
        if (b->inWorld) {
            b->body->activate(true);
        }
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    // A layer outside 0..31 collides with nothing in LayersCollide, so here it reads as ignored.
    return !LayersCollide(layer1, layer2);
}

bool PhysicsWorld::LayersCollide(int layer1, int layer2) const {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        return false;
    }
    return (impl_->layerMatrix[static_cast<size_t>(layer1)] >> layer2) & 1u;
}

glm::vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::gravity(const glm::vec3& value) {
    impl_->gravity = value;
    // Bullet passes the new gravity on to active bodies only, so the loop below also sets and
    // wakes those that sleep; they would otherwise stay where they came to rest under the old one.
    impl_->world.setGravity(Bt(value));
    for (auto& b : impl_->bodies) {
        if (b->inWorld && b->useGravity) {
            b->body->setGravity(Bt(value));
            b->body->activate(true);
        }
    }
}

// Queues the colliders on the object and on everything below it for a rebuild, because what
// carries them has changed, and with it their kind, owner and filter. The collider that caused the
// change is passed as except; null leaves none out.
void PhysicsWorld::Impl::MarkCollidersBelow(const SceneObject& object, const Collider* except) {
    for (const auto& c : object.components()) {
        if (!c->destroyed() && c.get() != except && KindOf(*c) == PhysicsKind::Collider) {
            if (ColliderProxy* p = static_cast<Collider*>(c.get())->proxy_.ptr) {
                MarkDirty(*p);
            }
        }
    }
    for (const Transform* child : object.transform().children()) {
        MarkCollidersBelow(child->sceneObject(), except);
    }
}

// Registers the collider and queues it. The shape and the Bullet object are made by the next
// Flush, so until then the collider is known but not built. Adding one that already has a proxy
// does nothing.
void PhysicsWorld::Add(Collider& collider) {
    if (collider.proxy_.ptr) {
        return;
    }
    // Every member has its initialiser: no zeroing of the whole proxy first, for a level's thousands.
    auto proxy = std::make_unique_for_overwrite<ColliderProxy>();
    proxy->collider = &collider;
    // Its place in the list, which lets Remove find it without a search and which Remove keeps up
    // to date when it moves the last proxy.
    proxy->index = impl_->colliders.size();
    proxy->tag.collider = &collider;
    proxy->tag.colliderProxy = proxy.get();
    proxy->tag.owner = &collider.sceneObject();
    collider.world_.ptr = this;
    collider.proxy_.ptr = proxy.get();
    collider.transform().Watch(true);
    proxy->dirtySlot = impl_->dirtyColliders.size();
    impl_->dirtyColliders.push_back(proxy.get());
    impl_->colliders.push_back(std::move(proxy)); // a mover once it is built
    // A controller carries the colliders below it: they move with it now.
    if (CharacterController* controller = collider.AsController()) {
        impl_->controllerOwners.TryEmplace(collider.sceneObject(), controller);
        impl_->MarkCollidersBelow(collider.sceneObject(), &collider);
    }
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderProxy* p = collider.proxy_.ptr;
    if (!p) {
        return;
    }
    impl_->Detach(*p); // the proxy and its shape are freed below
    // The queue would still point at the proxy after it is freed.
    if (p->dirty) {
        impl_->ForgetDirty(*p);
    }
    auto& list = impl_->colliders;
    const size_t index = p->index;
    // The last proxy moves into the gap and gets the new index. Either that or pop_back frees the
    // removed one, so p must not be used from here on.
    if (index + 1 != list.size()) {
        list[index] = std::move(list.back());
        list[index]->index = index;
    }
    list.pop_back();
    collider.proxy_.ptr = nullptr;
    collider.world_.ptr = nullptr;
    collider.transform().Watch(false);
    if (collider.AsController()) {
        const SceneObject& object = collider.sceneObject();
        // If this controller was the one entered for the object, another one still in the world on
        // the same object takes its place. The one that leaves is not picked again, as its proxy
        // pointer is already null.
        if (impl_->controllerOwners.Erase(object, collider.AsController())) {
            for (const auto& c : object.components()) {
                if (KindOf(*c) != PhysicsKind::Collider) {
                    continue;
                }
                auto* other = static_cast<Collider*>(c.get())->AsController();
                if (other && other->proxy_.ptr) {
                    impl_->controllerOwners.TryEmplace(object, other);
                    break;
                }
            }
        }
        // If the object itself is being destroyed, the colliders below it go as well and a rebuild
        // would be wasted.
        if (!object.pendingDestroy()) {
            impl_->MarkCollidersBelow(object, &collider);
        }
    }
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
    if (ColliderProxy* p = collider.proxy_.ptr) {
        impl_->MarkDirty(*p);
    }
}

Bounds PhysicsWorld::BoundsOf(const Collider& collider) {
    // Syncs first, whatever autoSyncTransforms says, so that the bounds fit the current transform.
    // A collider that is not built gives an empty box at its position, and a level piece, which
    // has no shape to ask, gives its stored corners.
    impl_->Sync(false);
    const ColliderProxy* p = collider.proxy_.ptr;
    if (!p || !p->built) {
        return Bounds{collider.transform().position(), glm::vec3(0.0f)};
    }
    if (p->levelPiece) {
        return Bounds::FromMinMax(Gl(p->lo), Gl(p->hi));
    }
    btVector3 lo;
    btVector3 hi;
    p->shape->getAabb(p->pose, lo, hi);
    return Bounds::FromMinMax(Gl(lo), Gl(hi));
}

void PhysicsWorld::Add(Rigidbody& rb) {
    if (rb.body_.ptr) {
        return;
    }
    auto body = std::make_unique_for_overwrite<BodyProxy>();
    body->rb = &rb;
    body->index = impl_->bodies.size();
    body->tag.kind = ProxyKind::Body;
    body->tag.moves = true;
    body->tag.owner = &rb.sceneObject();
    body->tag.rigidbody = &rb;
    body->tag.bodyProxy = body.get();
    rb.world_.ptr = this;
    rb.body_.ptr = body.get();
    rb.transform().Watch(true);
    body->dirtySlot = impl_->dirtyBodies.size();
    impl_->dirtyBodies.push_back(body.get());
    impl_->bodies.push_back(std::move(body));
    impl_->bodyOwners.TryEmplace(rb.sceneObject(), &rb);
    // Colliders on and below the object turn from static ones into parts of the body, so they have
    // to be built again.
    impl_->MarkCollidersBelow(rb.sceneObject(), nullptr);
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    BodyProxy* b = rb.body_.ptr;
    if (!b) {
        return;
    }
    impl_->RemoveBody(*b, detail::Leaving(b->tag));
    // The parts outlive the body, so their pointers to it are cleared before it is freed below.
    for (auto* part : b->parts) {
        part->body = nullptr;
    }
    b->parts.clear();
    if (b->dirty) {
        impl_->ForgetDirty(*b);
    }
    auto& list = impl_->bodies;
    const size_t index = b->index;
    if (index + 1 != list.size()) {
        list[index] = std::move(list.back());
        list[index]->index = index;
    }
    list.pop_back();
    rb.body_.ptr = nullptr;
    rb.world_.ptr = nullptr;
    rb.transform().Watch(false);
    const SceneObject& object = rb.sceneObject();
    // As with controllers, another rigidbody of the object that is still in the world takes over.
    // Its colliders are marked below and find their new carrier in the next Flush.
    if (impl_->bodyOwners.Erase(object, &rb)) {
        for (const auto& c : object.components()) {
            if (KindOf(*c) != PhysicsKind::Body) {
                continue;
            }
            if (auto* other = static_cast<Rigidbody*>(c.get()); other->body_.ptr) {
                impl_->bodyOwners.TryEmplace(object, other);
                break;
            }
        }
    }
    if (!rb.sceneObject().pendingDestroy()) {
        impl_->MarkCollidersBelow(rb.sceneObject(), nullptr);
    }
}

bool PhysicsWorld::IsSleeping(const Rigidbody& rb) const {
    const BodyProxy* b = rb.body_.ptr;
    // A kinematic body, or one that is not in the Bullet world yet, is not reported as sleeping.
    return b && b->inWorld && !b->kinematic && !b->body->isActive();
}

void PhysicsWorld::WakeUp(Rigidbody& rb) {
    if (BodyProxy* b = rb.body_.ptr; b && b->inWorld) {
        b->body->activate(true);
    }
}

void PhysicsWorld::Sleep(Rigidbody& rb) {
    if (BodyProxy* b = rb.body_.ptr; b && b->inWorld && !b->kinematic) {
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
        b->body->forceActivationState(ISLAND_SLEEPING);
        rb.velocity = glm::vec3(0.0f);
        rb.angularVelocity = glm::vec3(0.0f);
        // Stored in the proxy as well, so that ApplyInputs sees no new velocity and does not wake
        // the body at once.
        b->lastVelocity = rb.velocity;
        b->lastAngular = rb.angularVelocity;
    }
}

void PhysicsWorld::PrepareQuery() {
    if (autoSyncTransforms) {
        impl_->Sync(false);
    } else {
        // Without automatic syncing moved transforms are left for later, but added and changed
        // colliders are still built before the query runs.
        impl_->Flush();
    }
}

void PhysicsWorld::SyncTransforms() {
    impl_->Sync(true);
}

namespace {

void Deliver(const Ref<Collider>& self, const Ref<Collider>& other, PendingEvent::Type type,
             const std::vector<ContactPoint>& contacts, bool flip) {
    Collider* me = self.get();
    // A handler of an earlier event may have destroyed either collider.
    if (!me || !other.get()) {
        return;
    }
    // Handlers can add or destroy components, which would break a loop over the live list.
    // References are therefore gathered first, and each is looked up again right before its call.
    std::vector<Ref<Component>> targets;
    for (const auto& c : me->sceneObject().components()) {
        targets.emplace_back(c.get());
    }
    Collision collision;
    if (type == PendingEvent::Type::CollisionEnter) {
        Collider* them = other.get();
        collision.collider = them;
        collision.sceneObject = &them->sceneObject();
        collision.rigidbody = them->attachedRigidbody();
        for (const auto& cp : contacts) {
            ContactPoint mine = cp;
            // Contacts are stored as the first collider sees them; the second gets the normal
            // reversed and the two colliders exchanged.
            if (flip) {
                mine.normal = -mine.normal;
                std::swap(mine.thisCollider, mine.otherCollider);
            }
            collision.contacts.push_back(mine);
        }
    }
    for (auto& ref : targets) {
        Component* target = ref.get();
        Collider* them = other.get();
        if (!target || target->destroyed() || !them) {
            continue;
        }
        switch (type) {
        case PendingEvent::Type::TriggerEnter:
            target->OnTriggerEnter(*them);
            break;
        case PendingEvent::Type::TriggerExit:
            target->OnTriggerExit(*them);
            break;
        case PendingEvent::Type::CollisionEnter:
            target->OnCollisionEnter(collision);
            break;
        }
    }
}

} // namespace

void PhysicsWorld::Step(float seconds) {
    // Written so that NaN is refused along with zero and negative times.
    if (!(seconds > 0.0f)) {
        return;
    }
    Impl& w = *impl_;
    // The order matters: the sync may stir controllers, which RestControllers must see before it
    // sends the still ones to sleep, and forces need bodies that are already rebuilt.
    w.Sync(true);
    w.RestControllers();
    w.ApplyInputs(seconds);
    if (w.Quiet()) {
        // Bullet would walk every pair and contact only to find them asleep, and the scan what it found last time.
        return;
    }
    w.dispatcher.triggerPass = false;
    // With no substeps Bullet advances by exactly this time in a single step, and leaves the
    // choice of a fixed step to the caller.
    w.world.stepSimulation(seconds, 0, seconds);
    w.WriteBack();
    // The poses just written back also move the colliders below the bodies, which have to be
    // brought along before the trigger pass looks at them.
    w.Sync(false);
    // The second pass runs on the final poses, so a trigger reports what it holds after this step
    // and not before it.
    w.dispatcher.triggerPass = true;
    w.world.performDiscreteCollisionDetection();
    w.dispatcher.triggerPass = false;

    std::vector<PendingEvent> events;
    w.Scan(events);
    w.changedSinceScan = false; // what the handlers change counts for the next step
    // Ordered by creation numbers and not by how Bullet happened to store its contacts, so that
    // handlers run in a repeatable order. The sort is stable, so events with the same key keep
    // theirs.
    std::stable_sort(events.begin(), events.end(), [](const PendingEvent& x, const PendingEvent& y) {
        return x.key.a != y.key.a ? x.key.a < y.key.a : x.key.b < y.key.b;
    });
    // Both colliders are told of each event, the second one with the contacts turned to its side.
    for (const auto& e : events) {
        Deliver(e.a, e.b, e.type, e.contactsForA, false);
        Deliver(e.b, e.a, e.type, e.contactsForA, true);
    }
}

} // namespace engine
