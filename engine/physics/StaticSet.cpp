/*
 * Files static collider pieces in a grid of cells over x and z and shows them to Bullet as one
 * static concave object per layer, whose triangles are fetched on demand. Insert, Remove and Moved
 * update counts and boxes at once, but contacts, sleeping bodies and Bullet's own boxes wait for
 * Settle. A piece is known by its slot, which the cells store and which passes through Bullet as a
 * contact's part id. A removed piece's slot is not handed out again until Reclaim has purged its
 * cell entries.
 */
#include "engine/physics/BulletWorld.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace engine::detail {

namespace {
// Place, Unplace and Remove must all apply this limit alike, or a piece is looked for in the wrong
// list. A piece over 64 by 64 cells (4096) still goes into the grid; one over 65 by 64 (4160) goes
// to oversize_.
constexpr int64_t kMaxCellsPerPiece = 4096;

// Hands a level piece's triangles on (world space already), named by the piece's slot.
struct Named : btTriangleCallback {
    btTriangleCallback* next;
    int slot;
    Named(btTriangleCallback* n, int s) : next(n), slot(s) {}
    // The incoming part id is dropped for the slot, because Settle reads a contact's part id to
    // tell which piece it lies on.
    void processTriangle(btVector3* triangle, int, int triangleIndex) override {
        next->processTriangle(triangle, slot, triangleIndex);
    }
};

// Hands a piece's triangles on in world space, named by the piece's slot.
struct ToWorld : btTriangleCallback {
    btTriangleCallback* next;
    // Held by reference, so the adapter must not outlive the proxy whose pose it borrows;
    // LevelShape keeps it on the stack for one call.
    const btTransform& pose;
    int slot;
    ToWorld(btTriangleCallback* n, const btTransform& p, int s) : next(n), pose(p), slot(s) {}
    void processTriangle(btVector3* triangle, int, int triangleIndex) override {
        // The corners go into a new array, which leaves the piece's own local triangle unchanged.
        btVector3 world[3] = {pose(triangle[0]), pose(triangle[1]), pose(triangle[2])};
        next->processTriangle(world, slot, triangleIndex);
    }
};
} // namespace

// Keeps the pointer and copies nothing, so the array of 3 * count corners must outlive the shape.
// With a count of zero the box stays inverted, its minimum above its maximum.
SmallMeshShape::SmallMeshShape(const btVector3* triangles, int count) : triangles_(triangles), count_(count) {
    // Not the custom concave type: Bullet reads that one as a signed distance field.
    m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;
    min_.setValue(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    max_.setValue(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
    for (int i = 0; i < 3 * count_; ++i) {
        min_.setMin(triangles_[i]);
        max_.setMax(triangles_[i]);
    }
}

// A piece without bounds leaves the shape as the default constructor made it.
SmallMeshShape::SmallMeshShape(const MeshCollider& piece, bool mirrored) : SmallMeshShape() {
    btVector3 lo;
    btVector3 hi;
    if (PieceBounds(piece, lo, hi)) {
        ReadPiece(piece, mirrored, lo, hi);
    }
}

// Stores the piece's address and takes the box as given, so a caller that already knows the box
// pays for no vertex scan. Corners are read from the piece at each query, hence the piece must
// outlive this view. Without a static piece the count is 0 and queries find nothing.
void SmallMeshShape::ReadPiece(const MeshCollider& piece, bool mirrored, const btVector3& lo, const btVector3& hi) {
    piece_ = &piece;
    mirrored_ = mirrored;
    const StaticPiece* p = piece.staticPiece();
    count_ = p ? static_cast<int>(p->triangleCount()) : 0;
    min_ = lo;
    max_ = hi;
}

bool SmallMeshShape::PieceBounds(const MeshCollider& piece, btVector3& lo, btVector3& hi) {
    return PieceBounds(piece.staticPiece(), lo, hi);
}

// Returns false, with lo and hi untouched, when there is no piece, no triangle or no vertex.
// Bounds the piece can already supply are preferred to a scan of its vertices.
bool SmallMeshShape::PieceBounds(const StaticPiece* p, btVector3& lo, btVector3& hi) {
    if (!p || p->triangleCount() == 0) {
        return false;
    }
    if (glm::vec3 a, b; p->worldBounds(a, b)) {
        lo = Bt(a);
        hi = Bt(b);
        return true;
    }
    // Four lanes at a time: each load takes a vertex and the first coordinate of the next, so the last vertex is
    // read on its own.
    const std::span<const glm::vec3> v = p->worldVertices();
    if (v.empty()) {
        return false;
    }
#if defined(__SSE__)
    static_assert(sizeof(glm::vec3) == 3 * sizeof(float));
    const float* f = &v[0].x;
    const size_t last = v.size() - 1;
    // The last vertex seeds both extremes, so the loop may stop before it. With 5 vertices there
    // are floats 0 to 14: the load for vertex 3 takes 9 to 12, while one for vertex 4 would take
    // 12 to 15, past the end.
    __m128 a = _mm_set_ps(v[last].z, v[last].z, v[last].y, v[last].x);
    __m128 b = a;
    for (size_t i = 0; i < last; ++i) {
        const __m128 x = _mm_loadu_ps(f + 3 * i);
        a = _mm_min_ps(a, x);
        b = _mm_max_ps(b, x);
    }
    alignas(16) float mn[4];
    alignas(16) float mx[4];
    _mm_store_ps(mn, a);
    _mm_store_ps(mx, b);
    // The fourth lane mixed in x values of neighbouring vertices and is left out here.
    lo = btVector3(mn[0], mn[1], mn[2]);
    hi = btVector3(mx[0], mx[1], mx[2]);
#else
    glm::vec3 a = v[0];
    glm::vec3 b = v[0];
    for (const glm::vec3& x : v) {
        a = glm::min(a, x);
        b = glm::max(b, x);
    }
    lo = Bt(a);
    hi = Bt(b);
#endif
    return true;
}

// Reads three vertex indices from 3 * index on, so triangle 2 uses entries 6, 7 and 8. A mirrored
// piece has its last two corners swapped, which reverses the winding and with it the side the
// normal faces. Returns false for a missing piece or an index out of range.
bool SmallMeshShape::PieceTriangle(const MeshCollider& piece, bool mirrored, int index, btVector3 corners[3]) {
    const StaticPiece* p = piece.staticPiece();
    if (!p || index < 0 || static_cast<size_t>(index) >= p->triangleCount()) {
        return false;
    }
    const std::span<const glm::vec3> v = p->worldVertices();
    const uint32_t* t = p->triangles().data() + 3 * static_cast<size_t>(index);
    corners[0] = Bt(v[t[0]]);
    corners[1] = Bt(v[t[mirrored ? 2 : 1]]);
    corners[2] = Bt(v[t[mirrored ? 1 : 2]]);
    return true;
}

// Corners come from the piece when one was read, otherwise from the array given to the
// constructor; valid indices are 0 to count_ - 1 for both.
bool SmallMeshShape::Triangle(int index, btVector3 corners[3]) const {
    if (index < 0 || index >= count_) {
        return false;
    }
    if (piece_) {
        return PieceTriangle(*piece_, mirrored_, index, corners);
    }
    corners[0] = triangles_[3 * index];
    corners[1] = triangles_[3 * index + 1];
    corners[2] = triangles_[3 * index + 2];
    return true;
}

// Tests each triangle's own box against the query box, so the cost grows with the whole piece and
// the callback may still get triangles that only come near. The box must be in the same space as
// the corners.
void SmallMeshShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                         const btVector3& aabbMax) const {
    btVector3 tri[3];
    for (int i = 0; i < count_; ++i) {
        // A failed read ends the walk, as the corners in tri would otherwise be stale or unset.
        if (!Triangle(i, tri)) {
            return;
        }
        btVector3 lo = tri[0];
        btVector3 hi = tri[0];
        lo.setMin(tri[1]);
        lo.setMin(tri[2]);
        hi.setMax(tri[1]);
        hi.setMax(tri[2]);
        if (TestAabbAgainstAabb2(lo, hi, aabbMin, aabbMax)) {
            callback->processTriangle(tri, 0, i);
        }
    }
}

void SmallMeshShape::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
    btTransformAabb(min_, max_, getMargin(), t, aabbMin, aabbMax);
}

// Answers Bullet's query by walking the pieces whose cells meet the box. The box is used as world
// space because the level object's transform is never set here.
void LevelShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                     const btVector3& aabbMax) const {
    set_.ForEachInBox(aabbMin, aabbMax, [&](ColliderProxy& p) {
        // The grid is shared by all layers, so pieces of other layers turn up in the same cells
        // and are skipped.
        if (p.pieceLayer != layer_ || Leaving(p.tag)) {
            return;
        }
        if (p.levelPiece) {
            // A level piece's corners are already in world space, so a temporary view with the
            // stored box serves and the query box is used as it is.
            SmallMeshShape view;
            view.ReadPiece(static_cast<const MeshCollider&>(*p.collider), p.mirrored, p.lo, p.hi);
            Named forward(callback, static_cast<int>(p.slot));
            view.processAllTriangles(&forward, aabbMin, aabbMax);
            return;
        }
        btVector3 lo;
        btVector3 hi;
        // Other pieces keep local triangles: the query box goes into the piece's space, and
        // ToWorld brings the hits back. Under a rotation the local box grows, which can only let
        // more triangles through.
        btTransformAabb(aabbMin, aabbMax, 0.0f, p.pose.inverse(), lo, hi);
        ToWorld forward(callback, p.pose, static_cast<int>(p.slot));
        // The cast needs a concave shape, so a piece that is not a level piece must have one.
        static_cast<const btConcaveShape*>(p.shape)->processAllTriangles(&forward, lo, hi);
    });
}

// The transform is ignored because layer boxes are in world space. An empty layer gives a zero box
// at the origin, not the stale box of pieces that left.
void LevelShape::getAabb(const btTransform&, btVector3& aabbMin, btVector3& aabbMax) const {
    const auto& layer = set_.layers_[static_cast<size_t>(layer_)];
    if (layer && layer->count > 0) {
        aabbMin = layer->lo;
        aabbMax = layer->hi;
    } else {
        aabbMin.setZero();
        aabbMax.setZero();
    }
}

// Bullet's world holds plain pointers to the layer objects, so they are taken out before the
// layers free them; the world must outlive the set.
StaticSet::~StaticSet() {
    for (auto& layer : layers_) {
        if (layer && layer->inWorld) {
            world_.removeCollisionObject(layer->object.get());
        }
    }
}

// Starts a new round of marks without clearing the old ones, since a new stamp differs from them.
// Entries begin at 0 and the stamp is never left at 0; when the counter wraps, all marks are
// cleared so that none from long ago can match.
void StaticSet::NextStamp() const {
    if (visited_.size() < slots_.size()) {
        visited_.resize(slots_.size(), 0);
    }
    if (++stamp_ == 0) {
        std::fill(visited_.begin(), visited_.end(), 0);
        stamp_ = 1;
    }
}

bool StaticSet::IsLevel(const btCollisionObject* object) const {
    const ProxyTag* tag = TagOf(object);
    return tag && tag->kind == ProxyKind::Level;
}

// Creates a layer on first use and returns the same one afterwards. The index wraps at 32, so 33
// shares layer 1. The object is not in the world yet: Settle adds it once the layer has pieces.
StaticSet::Layer& StaticSet::MakeLayer(int index) {
    auto& layer = layers_[static_cast<size_t>(index & 31)];
    if (!layer) {
        layer = std::make_unique<Layer>();
        layer->tag.kind = ProxyKind::Level;
        layer->tag.levelLayer = index & 31;
        layer->shape = std::make_unique<LevelShape>(*this, index & 31);
        layer->object = std::make_unique<btCollisionObject>();
        // The object keeps only pointers to the shape and the tag, so the Layer owns all three
        // together.
        layer->object->setCollisionShape(layer->shape.get());
        layer->object->setUserPointer(&layer->tag);
        layer->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    return *layer;
}

// Gives the cell's list, adding it to the far_ map when FindCell has none. Use the reference at
// once: Grow moves the lists.
std::vector<uint32_t>& StaticSet::CellAt(int64_t x, int64_t z) {
    std::vector<uint32_t>* cell = FindCell(x, z);
    if (!cell) {
        cell = &far_[Key(x, z)];
    }
    if (cell->capacity() == 0) {
        cell->reserve(kCellReserve);
    }
    return *cell;
}

// Enlarges the window to take in the given cell range and never shrinks it. For a window over x
// cells 0 to 19 and a piece reaching 22, the slack is max(8, 10) = 10, so the new right edge is 32
// and the width 33.
void StaticSet::Grow(const std::array<int64_t, 4>& cells) {
    const auto [x0, x1, z0, z1] = cells;
    int64_t nx0 = x0;
    int64_t nx1 = x1;
    int64_t nz0 = z0;
    int64_t nz1 = z1;
    if (windowW_ > 0) {
        // Grown by half again on each side that grows, so that a level laid tile by tile moves it a few times.
        const int64_t slackX = std::max<int64_t>(8, windowW_ / 2);
        const int64_t slackZ = std::max<int64_t>(8, windowH_ / 2);
        nx0 = x0 < windowX_ ? x0 - slackX : windowX_;
        nx1 = x1 >= windowX_ + windowW_ ? x1 + slackX : windowX_ + windowW_ - 1;
        nz0 = z0 < windowZ_ ? z0 - slackZ : windowZ_;
        nz1 = z1 >= windowZ_ + windowH_ ? z1 + slackZ : windowZ_ + windowH_ - 1;
    }
    const int64_t w = nx1 - nx0 + 1;
    const int64_t h = nz1 - nz0 + 1;
    // A window that would be too large is refused and the old one stays whole; Place then reaches
    // cells one by one through CellAt. Both sides are checked first, so the product is only taken
    // of numbers within the limit.
    if (w <= 0 || h <= 0 || w > kMaxWindowCells || h > kMaxWindowCells || w * h > kMaxWindowCells) {
        return;
    }
    std::vector<std::vector<uint32_t>> grown(static_cast<size_t>(w * h));
    for (int64_t i = 0; i < windowW_; ++i) {
        for (int64_t j = 0; j < windowH_; ++j) {
            // Cells are stored x row by x row, each row as long as the window's z size, so a new
            // height changes every index and each list must be moved singly.
            grown[static_cast<size_t>((windowX_ + i - nx0) * h + (windowZ_ + j - nz0))] =
                std::move(window_[static_cast<size_t>(i * windowH_ + j)]);
        }
    }
    // A cell lives in one place: those of the map now inside move in.
    for (auto it = far_.begin(); it != far_.end();) {
        // Each half of the key passes through int32_t to get its sign back: a low half of
        // 0xFFFFFFFF is z = -1.
        const int64_t x = static_cast<int32_t>(it->first >> 32);
        const int64_t z = static_cast<int32_t>(it->first & 0xFFFFFFFFu);
        if (x >= nx0 && x <= nx1 && z >= nz0 && z <= nz1) {
            grown[static_cast<size_t>((x - nx0) * h + (z - nz0))] = std::move(it->second);
            it = far_.erase(it);
        } else {
            ++it;
        }
    }
    // Replaced only now, because the loops above still need the old origin and size.
    window_ = std::move(grown);
    windowX_ = nx0;
    windowZ_ = nz0;
    windowW_ = w;
    windowH_ = h;
}

// Works out the piece's box and cells, files its slot, then widens the set's and the layer's
// boxes. The slot and pieceLayer must be set beforehand.
void StaticSet::Place(ColliderProxy& p, bool built) {
    if (!p.levelPiece) {
        p.shape->getAabb(p.pose, p.lo, p.hi);
    } else if (!SmallMeshShape::PieceBounds(
                   built ? p.desc.piece : static_cast<const MeshCollider&>(*p.collider).staticPiece(), p.lo, p.hi)) {
        // A piece without geometry shrinks to a point at its origin, so it still has a cell and
        // can be removed like others.
        p.lo = p.hi = p.pose.getOrigin();
    }
    p.cells = {CellOf(p.lo.x()), CellOf(p.hi.x()), CellOf(p.lo.z()), CellOf(p.hi.z())};
    const auto [x0, x1, z0, z1] = p.cells;
    if ((x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCellsPerPiece) {
        oversize_.push_back(p.slot);
    } else {
        if (Cover(p.cells)) {
            const uint32_t slot = p.slot;
            const auto rows = static_cast<size_t>(x1 - x0 + 1);
            const auto columns = static_cast<size_t>(z1 - z0 + 1);
            const auto stride = static_cast<size_t>(windowH_);
            // Rows lie windowH_ apart: in a window starting at (0, 0) with height 10, a piece from
            // cell (2, 3) starts at index 23 and its next row at 33.
            std::vector<uint32_t>* first = &window_[static_cast<size_t>((x0 - windowX_) * windowH_ + (z0 - windowZ_))];
            for (size_t i = 0; i < rows; ++i) {
                std::vector<uint32_t>* row = first + i * stride;
                for (std::vector<uint32_t>* cell = row; cell != row + columns; ++cell) {
                    if (cell->capacity() == 0) {
                        cell->reserve(kCellReserve);
                    }
                    cell->push_back(slot);
                }
            }
        } else {
            for (int64_t x = x0; x <= x1; ++x) {
                for (int64_t z = z0; z <= z1; ++z) {
                    CellAt(x, z).push_back(p.slot);
                }
            }
        }
    }
    if (built && count_ > 0) {
        // The flush's Settle makes the set's box again from the layers' boxes.
    } else if (count_ == 0) {
        lo_ = p.lo;
        hi_ = p.hi;
    } else {
        lo_.setMin(p.lo);
        hi_.setMax(p.hi);
    }
    ++count_;
    Layer& layer = LayerFor(p.pieceLayer);
    // The first piece replaces the box outright, since an emptied layer may still hold the old
    // one.
    if (layer.count == 0) {
        layer.lo = p.lo;
        layer.hi = p.hi;
    } else {
        layer.lo.setMin(p.lo);
        layer.hi.setMax(p.hi);
    }
    ++layer.count;
    // While no edge piece has left, the box is exact and this count follows along. After that it
    // stays fixed, as the mark Settle measures the loss against.
    if (!layer.shrunk) {
        layer.exactCount = layer.count;
    }
    layer.boundsDirty = true;
    NoteChange(p);
}

// Takes the slot out of its lists right away, unlike Remove, because a moved piece keeps its slot
// and stale entries would find it in its old cells. It relies on p.cells still being those of the
// last Place.
void StaticSet::Unplace(ColliderProxy& p) {
    const auto [x0, x1, z0, z1] = p.cells;
    auto drop = [&](std::vector<uint32_t>& list) {
        // The last entry fills the gap, so removal shifts nothing but the order in a list means
        // nothing.
        auto it = std::find(list.begin(), list.end(), p.slot);
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    };
    if ((x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCellsPerPiece) {
        drop(oversize_);
    } else {
        for (int64_t x = x0; x <= x1; ++x) {
            for (int64_t z = z0; z <= z1; ++z) {
                if (std::vector<uint32_t>* cell = FindCell(x, z)) {
                    drop(*cell);
                }
            }
        }
    }
    Leave(p);
}

// Takes the piece out of the counts but leaves the boxes as they are. It needs the layer and box
// the piece was placed with.
void StaticSet::Leave(const ColliderProxy& p) {
    --count_;
    Layer& layer = LayerFor(p.pieceLayer);
    --layer.count;
    layer.boundsDirty = true;
    // A level's teardown takes thousands: once the box is due again, no piece needs the test.
    for (int i = 0; i < 3 && !layer.shrunk; ++i) {
        // Touching the edge is enough, as the outermost piece has exactly the layer's bound. With
        // a layer from 0 to 10, a piece from 4 to 6 on every axis changes nothing, while one from
        // 8 to 10 may have held the edge.
        if (p.lo[i] <= layer.lo[i] || p.hi[i] >= layer.hi[i]) {
            layer.shrunk = true;
        }
    }
    NoteChange(p);
}

// Deletes the entries of all pending slots from the cells and from oversize_. The pending list
// itself is left for Reclaim to hand on.
void StaticSet::PurgeRemoved() {
    if (pendingFree_.empty()) {
        return;
    }
    std::vector<uint8_t>& gone = purging_;
    if (gone.size() < slots_.size()) {
        gone.resize(slots_.size(), 0);
    }
    // One flag per slot makes the test for each cell entry a single lookup, however many pieces
    // went.
    for (uint32_t slot : pendingFree_) {
        gone[slot] = 1;
    }
    const auto purge = [&](std::vector<uint32_t>& list) { std::erase_if(list, [&](uint32_t s) { return gone[s]; }); };
    // A level's teardown empties most cells: one pass over all of them; a few pieces, their own cells only.
    if (purgeAll_ || PurgeAll()) {
        for (auto& list : window_) {
            purge(list);
        }
        for (auto& [key, list] : far_) {
            purge(list);
        }
    } else {
        // Ranges may overlap; purging a cell twice finds nothing the second time.
        for (const auto& [x0, x1, z0, z1] : removedRanges_) {
            for (int64_t x = x0; x <= x1; ++x) {
                for (int64_t z = z0; z <= z1; ++z) {
                    if (std::vector<uint32_t>* cell = FindCell(x, z)) {
                        purge(*cell);
                    }
                }
            }
        }
    }
    // Done in both cases, since Remove notes no cell range for an oversize piece.
    purge(oversize_);
    // Only the flags set above are cleared, so the buffer is all zero for the next call without a
    // full fill.
    for (uint32_t slot : pendingFree_) {
        gone[slot] = 0;
    }
    removedRanges_.clear();
    removedCells_ = 0;
    purgeAll_ = false;
}

// The purge comes first: a slot given out again while old cells still named it would make the new
// piece appear there.
void StaticSet::Reclaim() {
    PurgeRemoved();
    freeSlots_.insert(freeSlots_.end(), pendingFree_.begin(), pendingFree_.end());
    pendingFree_.clear();
}

// Reuses the slot freed last, or appends one. The table holds a plain pointer, so the proxy must
// stay at its address until Remove.
void StaticSet::Insert(ColliderProxy& p) {
    if (!freeSlots_.empty()) {
        p.slot = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[p.slot] = &p;
    } else {
        p.slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back(&p);
    }
    p.pieceLayer = p.collider->sceneObject().layer();
    Place(p, true);
}

// A second call for the same proxy does nothing, as its slot is already kNoSlot.
void StaticSet::Remove(ColliderProxy& p) {
    if (p.slot == kNoSlot) {
        return;
    }
    // Its cell entries go in one pass before the slot serves again; searches skip the empty slot meanwhile.
    const auto [x0, x1, z0, z1] = p.cells;
    if (!purgeAll_ && (x1 - x0 + 1) * (z1 - z0 + 1) <= kMaxCellsPerPiece) {
        removedRanges_.push_back(p.cells);
        removedCells_ += static_cast<size_t>((x1 - x0 + 1) * (z1 - z0 + 1));
        // A level's teardown: every cell is purged in one pass, so the ranges of the rest are not needed.
        purgeAll_ = PurgeAll();
    }
    // Runs while p still has its slot, box and layer; the slot is reset only at the very end.
    Leave(p);
    slots_[p.slot] = nullptr;
    // Held back from freeSlots_ because the cells still name it.
    pendingFree_.push_back(p.slot);
    changed_.push_back(p.slot);
    p.slot = kNoSlot;
}

// The order matters: Unplace needs the old cells and layer, which the next two steps overwrite.
// The slot stays the same, so it is listed as changed to have its old contacts dropped.
void StaticSet::Moved(ColliderProxy& p) {
    Unplace(p);
    p.pieceLayer = p.collider->sceneObject().layer();
    Place(p);
    changed_.push_back(p.slot);
}

// Brings Bullet up to date after a batch of changes. Contacts are dropped while the changed slots
// still mean the old pieces, then sleeping bodies are woken, slots are freed, and last the layer
// boxes are renewed.
void StaticSet::Settle(const std::vector<std::unique_ptr<BodyProxy>>& bodies) {
    if (!changed_.empty()) {
        // Contacts on a piece that went or moved would hold bodies up where nothing is: drop them.
        std::vector<uint8_t>& flagged = changedFlags_;
        flagged.assign(slots_.size(), 0);
        for (uint32_t slot : changed_) {
            flagged[slot] = 1;
        }
        btManifoldArray manifolds;
        btBroadphasePairArray& pairs = world_.getPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            btBroadphasePair& pair = pairs[i];
            const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            if (!pair.m_algorithm || (!IsLevel(a) && !IsLevel(b))) {
                continue;
            }
            manifolds.resize(0);
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int m = 0; m < manifolds.size(); ++m) {
                btPersistentManifold* manifold = manifolds[m];
                // Bullet may hold the level as either body, and the part id must be read from the
                // matching side.
                const bool levelFirst = IsLevel(manifold->getBody0());
                // Counts down because removeContactPoint puts the last point into the gap; going
                // up would skip that one.
                for (int k = manifold->getNumContacts() - 1; k >= 0; --k) {
                    const btManifoldPoint& pt = manifold->getContactPoint(k);
                    const int slot = levelFirst ? pt.m_partId0 : pt.m_partId1;
                    if (slot >= 0 && static_cast<size_t>(slot) < flagged.size() && flagged[slot]) {
                        manifold->removeContactPoint(k);
                    }
                }
            }
        }
        changed_.clear();
    }
    if (!changedBoxes_.empty()) {
        const btVector3 pad(0.05f, 0.05f, 0.05f);
        // Above this number the box tests are dropped and every sleeping dynamic body in the world
        // is woken.
        const bool many = changedBoxes_.size() > kChangedBoxes;
        for (const auto& b : bodies) {
            // Only sleeping dynamic bodies need waking: active ones notice the change by
            // themselves.
            if (!b->inWorld || b->kinematic || b->body->isActive()) {
                continue;
            }
            btVector3 lo;
            btVector3 hi;
            b->body->getAabb(lo, hi);
            bool near = many;
            // The list holds low and high corners in pairs. The pad catches bodies resting just
            // off a surface: a box ending at 1.00 reaches a body that starts at 1.04.
            for (size_t i = 0; !near && i + 1 < changedBoxes_.size(); i += 2) {
                near = TestAabbAgainstAabb2(changedBoxes_[i] - pad, changedBoxes_[i + 1] + pad, lo, hi);
            }
            if (near) {
                b->body->activate(true);
            }
        }
        changedBoxes_.clear();
    }
    Reclaim();
    bool reshaped = false;
    for (auto& layer : layers_) {
        if (!layer || !layer->boundsDirty) {
            continue;
        }
        layer->boundsDirty = false;
        reshaped = true;
        // An empty layer leaves the world, and its next piece starts a new exact box in Place.
        if (layer->count == 0) {
            layer->shrunk = false;
            layer->exactCount = 0;
            if (layer->inWorld) {
                world_.removeCollisionObject(layer->object.get());
                layer->inWorld = false;
            }
            continue;
        }
        // Exact again once a removal at its edge and a quarter of its pieces went: many pieces share an edge (a
        // level's floors), and a box a little too large only offers Bullet a pair that meets no triangle.
        if (layer->shrunk && 4 * layer->count <= 3 * layer->exactCount) {
            layer->shrunk = false;
            layer->exactCount = layer->count;
            bool first = true;
            for (ColliderProxy* p : slots_) {
                if (p && p->pieceLayer == layer->tag.levelLayer) {
                    if (first) {
                        layer->lo = p->lo;
                        layer->hi = p->hi;
                        first = false;
                    } else {
                        layer->lo.setMin(p->lo);
                        layer->hi.setMax(p->hi);
                    }
                }
            }
        }
        if (!layer->inWorld) {
            const Broadphase::Filter filter = Broadphase::FilterOf(layer->tag);
            world_.addCollisionObject(layer->object.get(), filter.group, filter.mask);
            // Bullet skips pairs in which both objects are inactive, so a sleeping level object
            // adds no work for bodies at rest on it.
            layer->object->forceActivationState(ISLAND_SLEEPING);
            layer->inWorld = true;
        } else {
            // Makes Bullet read the layer's new box through LevelShape::getAabb.
            world_.updateSingleAabb(layer->object.get());
        }
    }
    // Joins the layer boxes into the set's box. With no pieces the old box stays, and Place
    // overwrites it with the first piece.
    if (reshaped && count_ > 0) {
        bool first = true;
        for (auto& layer : layers_) {
            if (layer && layer->count > 0) {
                if (first) {
                    lo_ = layer->lo;
                    hi_ = layer->hi;
                    first = false;
                } else {
                    lo_.setMin(layer->lo);
                    hi_.setMax(layer->hi);
                }
            }
        }
    }
}

} // namespace engine::detail
