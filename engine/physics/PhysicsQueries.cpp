/*
 * Answers ray, sphere and box queries and the character controller's sweeps against the colliders
 * of one world. Colliders live in two places, so each search looks twice: the broadphase yields
 * those with a Bullet object of their own, and the static set yields the pieces, which are tested
 * one at a time through a shared probe object. Candidates are filtered by layer, kind and state
 * before they count. The public queries check their input and call PrepareQuery before they
 * search, while the controller functions do no syncing and work on the world as it stands.
 */
#include "engine/physics/BulletWorld.h"
#include "engine/physics/RayTests.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

namespace engine {

using detail::Bt;
using detail::ColliderProxy;
using detail::Gl;
using detail::Leaving;
using detail::ProxyKind;
using detail::ProxyTag;
using detail::TagOf;

namespace {

// Also replaces an infinite range, since the end point of the ray, origin plus direction times
// range, has to be finite.
constexpr float kMaxRayDistance = 1.0e5f;
constexpr float kOverlap = 1.0e-4f; // how close a shape must come to count in an overlap query

// Colliders whose own Bullet objects the broadphase finds; bodies and level objects stand for others.
ColliderProxy* OwnProxy(const btBroadphaseProxy* proxy) {
    // A rigidbody's compound would report the same matter a second time, as its colliders have
    // BodyPart objects of their own. Pieces behind a level object are searched through the static
    // set.
    const ProxyTag* tag = TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return tag && tag->kind != ProxyKind::Body && tag->kind != ProxyKind::Level ? tag->colliderProxy : nullptr;
}

// Fills in what Bullet's tree walk reads from a ray callback and collects the proxies whose boxes
// the ray may cross. The exact test comes later, so process returns true to keep the walk going.
// The ray must have a length, or normalize would divide by zero; Raycast and RaycastAll see to
// that.
struct RayCandidates : btBroadphaseRayCallback {
    std::vector<ColliderProxy*>& out;
    RayCandidates(std::vector<ColliderProxy*>& list, const btVector3& from, const btVector3& to) : out(list) {
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            // A zero component gets a huge inverse in place of a division by zero, and its sign
            // then counts as positive.
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        // The direction has unit length, so this is the length of the segment, which bounds the
        // walk.
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (ColliderProxy* p = OwnProxy(proxy)) {
            out.push_back(p);
        }
        return true;
    }
};

struct BoxCandidates : btBroadphaseAabbCallback {
    std::vector<ColliderProxy*>& out;
    explicit BoxCandidates(std::vector<ColliderProxy*>& list) : out(list) {}
    bool process(const btBroadphaseProxy* proxy) override {
        if (ColliderProxy* p = OwnProxy(proxy)) {
            out.push_back(p);
        }
        return true;
    }
};

bool HitsTriggers(const PhysicsWorld& world, QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && world.queriesHitTriggers);
}

bool Eligible(const ColliderProxy& p, uint32_t mask, bool triggers) {
    if (!p.built || Leaving(p.tag)) {
        return false;
    }
    // The mask holds one bit per layer: for layer 2 and the mask ~(1u << 2) the shifted value ends
    // in 0 and the collider is passed over. The layer is read from the object at query time, so a
    // new layer counts without a rebuild.
    if (!((mask >> p.collider->sceneObject().layer()) & 1u)) {
        return false;
    }
    return triggers || p.tag.kind != ProxyKind::Trigger;
}

// Where the ray crosses a box: [t0, t1], or false.
bool ClipToBox(const glm::vec3& o, const glm::vec3& d, const btVector3& lo, const btVector3& hi, float maxT, float& t0,
               float& t1) {
    t0 = 0.0f;
    t1 = maxT;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: a division would blow up, so the ray either runs between
        // them or misses the box.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) {
                return false;
            }
            continue;
        }
        // Distances to the two faces of this axis. From x = -5 with direction 1 and faces at -1
        // and 1 they are 4 and 6. A ray going the other way gets them in reverse, hence the swap.
        float a = (lo[i] - o[i]) / d[i];
        float b = (hi[i] - o[i]) / d[i];
        if (a > b) {
            std::swap(a, b);
        }
        // The stretch inside the box is what the stretches of all three axes share, so the bounds
        // only tighten, and once they cross the ray misses.
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) {
            return false;
        }
    }
    return true;
}

// Keeps the closest triangle hit of one cast, with its normal in world space and its triangle
// number, or -1 when Bullet gives no shape information. The fraction returned tells Bullet how far
// hits are still of interest.
struct MeshRayResult : btCollisionWorld::RayResultCallback {
    btVector3 normal{0, 0, 0};
    int triangle = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction > m_closestHitFraction) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return r.m_hitFraction;
    }
};

bool RayAgainst(ColliderProxy& p, btCollisionObject& object, const glm::vec3& origin, const glm::vec3& dir,
                float maxDistance, bool backfaces, RaycastHit& hit) {
    // A pose turns and shifts but does not scale, so distances measured in the shape's own space
    // hold in world space too.
    const btTransform& pose = p.pose;
    if (!p.concave()) {
        const glm::vec3 o = Gl(pose.invXform(Bt(origin)));
        // A direction is only turned, and for a rotation the transpose is the inverse.
        const glm::vec3 d = Gl(pose.getBasis().transpose() * Bt(dir));
        raytests::Hit local;
        bool found = false;
        switch (p.desc.type) {
        case ColliderShape::Type::Box:
            found = raytests::Box(o, d, p.half, maxDistance, local);
            break;
        case ColliderShape::Type::Sphere:
            found = raytests::Sphere(o, d, p.radius, maxDistance, local);
            break;
        case ColliderShape::Type::Capsule:
            found = raytests::Capsule(o, d, p.halfSegment, p.radius, p.axis, maxDistance, local);
            break;
        case ColliderShape::Type::Mesh:
            found = p.mesh && raytests::ConvexPlanes(o, d, p.mesh->hullPlanes, maxDistance, local);
            break;
        }
        if (!found) {
            return false;
        }
        hit.distance = local.distance;
        hit.point = origin + dir * local.distance;
        hit.normal = glm::normalize(Gl(pose.getBasis() * Bt(local.normal)));
        hit.triangleIndex = -1;
        hit.collider = p.collider;
        return true;
    }
    // Triangles: cast only over the stretch of the ray inside the mesh's box, for precision.
    btVector3 lo;
    btVector3 hi;
    const btCollisionShape* shape = object.getCollisionShape();
    shape->getAabb(pose, lo, hi);
    // A flat mesh can have a box with hardly any thickness, and a ray crossing it would be left
    // with a stretch too short to cast. With 0.01 added on each side a vertical ray through a
    // floor keeps about 0.02, unless maxDistance cuts it.
    const btVector3 pad(0.01f, 0.01f, 0.01f);
    float t0;
    float t1;
    if (!ClipToBox(origin, dir, lo - pad, hi + pad, maxDistance, t0, t1)) {
        return false;
    }
    const btVector3 from = Bt(origin + dir * t0);
    const btVector3 to = Bt(origin + dir * t1);
    if ((to - from).length2() < 1e-12f) {
        return false;
    }
    MeshRayResult result;
    // With the filter a triangle counts on its front only; the caller passes the world's
    // queriesHitBackfaces to turn the filter off.
    result.m_flags = backfaces ? 0u : static_cast<unsigned>(btTriangleRaycastCallback::kF_FilterBackfaces);
    const btTransform fromT(btQuaternion::getIdentity(), from);
    const btTransform toT(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(fromT, toT, &object, shape, pose, result);
    if (!result.hasHit()) {
        return false;
    }
    // The fraction runs over the clipped stretch, not over the whole ray: with t0 = 4, t1 = 6 and
    // a fraction of 0.25 the distance is 4.5.
    hit.distance = t0 + (t1 - t0) * result.m_closestHitFraction;
    if (hit.distance > maxDistance) {
        return false;
    }
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(Gl(result.normal));
    hit.triangleIndex = result.triangle;
    hit.collider = p.collider;
    return true;
}

// Equal distances are settled by creation order, so the result does not depend on the order in
// which candidates were found. Raycast picks its best and RaycastAll sorts by this one rule.
bool Nearer(const RaycastHit& a, const RaycastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance
                                    : a.collider->creationOrder() < b.collider->creationOrder();
}

} // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
    const float length = glm::length(direction);
    // Written as negations so that NaN fails too. A direction of zero length gives no ray to
    // follow.
    if (!(length > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(length) ||
        !std::isfinite(origin.x + origin.y + origin.z)) {
        return false;
    }
    PrepareQuery();
    const glm::vec3 dir = direction / length;
    float range = std::min(maxDistance, kMaxRayDistance);
    const bool withTriggers = HitsTriggers(*this, triggers);
    RaycastHit best;
    bool found = false;
    auto consider = [&](ColliderProxy& p, btCollisionObject& object) {
        RaycastHit h;
        // Each test covers the full range and not just the part up to the best hit so far, so a
        // collider at the same distance still reaches Nearer.
        if (Eligible(p, layerMask, withTriggers) && RayAgainst(p, object, origin, dir, range, queriesHitBackfaces, h) &&
            (!found || Nearer(h, best))) {
            best = h;
            found = true;
        }
    };
    std::vector<ColliderProxy*> candidates;
    RayCandidates collect(candidates, Bt(origin), Bt(origin + dir * range));
    impl_->broadphase.rayTest(Bt(origin), Bt(origin + dir * range), collect);
    for (ColliderProxy* p : candidates) {
        consider(*p, *p->object);
    }
    // Pieces come after the objects, with the nearest object found as the first limit. Each nearer
    // piece lowers the limit, so that pieces behind it can be passed over.
    float cutoff = found ? best.distance : range;
    impl_->pieces.ForEachAlongRay(origin, dir, range, cutoff, [&](ColliderProxy& p) {
        // Probe sets up one shared object anew for each piece, so the test has to finish before
        // the next call.
        consider(p, impl_->Probe(p));
        if (found) {
            cutoff = best.distance;
        }
    });
    if (found && hit) {
        *hit = best;
    }
    return found;
}

// Works like Raycast, but each hit is kept: the limit of the walk stays at the full range, and the
// list is sorted at the end.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    const float length = glm::length(direction);
    if (!(length > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(length) ||
        !std::isfinite(origin.x + origin.y + origin.z)) {
        return hits;
    }
    PrepareQuery();
    const glm::vec3 dir = direction / length;
    const float range = std::min(maxDistance, kMaxRayDistance);
    const bool withTriggers = HitsTriggers(*this, triggers);
    auto consider = [&](ColliderProxy& p, btCollisionObject& object) {
        RaycastHit h;
        if (Eligible(p, layerMask, withTriggers) && RayAgainst(p, object, origin, dir, range, queriesHitBackfaces, h)) {
            hits.push_back(h);
        }
    };
    std::vector<ColliderProxy*> candidates;
    RayCandidates collect(candidates, Bt(origin), Bt(origin + dir * range));
    impl_->broadphase.rayTest(Bt(origin), Bt(origin + dir * range), collect);
    for (ColliderProxy* p : candidates) {
        consider(*p, *p->object);
    }
    impl_->pieces.ForEachAlongRay(origin, dir, range, range, [&](ColliderProxy& p) { consider(p, impl_->Probe(p)); });
    std::sort(hits.begin(), hits.end(), Nearer);
    return hits;
}

namespace {

struct TouchResult : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() <= kOverlap) {
            touching = true;
        }
        return 0;
    }
};

// Takes the candidates whose boxes meet the query's box, asks Bullet for real contacts with each,
// and returns the colliders in creation order. The query object lives on the stack and never joins
// the world, so nothing has to be taken out afterwards.
std::vector<Collider*> Overlap(PhysicsWorld::Impl& w, btConvexShape& shape, const btTransform& pose, uint32_t mask,
                               bool triggers) {
    std::vector<Collider*> found;
    btVector3 lo;
    btVector3 hi;
    shape.getAabb(pose, lo, hi);
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(pose);
    auto test = [&](ColliderProxy& p, btCollisionObject& object) {
        if (!Eligible(p, mask, triggers)) {
            return;
        }
        TouchResult touch;
        w.world.contactPairTest(&query, &object, touch);
        if (touch.touching) {
            found.push_back(p.collider);
        }
    };
    std::vector<ColliderProxy*> candidates;
    BoxCandidates collect(candidates);
    w.broadphase.aabbTest(lo, hi, collect);
    for (ColliderProxy* p : candidates) {
        test(*p, *p->object);
    }
    std::vector<ColliderProxy*> near;
    w.pieces.ForEachInBox(lo, hi, [&](ColliderProxy& p) { near.push_back(&p); });
    for (ColliderProxy* p : near) {
        test(*p, w.Probe(*p));
    }
    // Sorting by creation order puts copies of one collider side by side, as std::unique needs.
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->creationOrder() < b->creationOrder(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

} // namespace

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    // A negative, infinite or NaN input finds nothing. A radius of zero is allowed and becomes a
    // ball of 1e-5, in effect a point test.
    if (!(radius >= 0.0f) || !std::isfinite(radius) || !std::isfinite(center.x + center.y + center.z)) {
        return {};
    }
    PrepareQuery();
    btSphereShape sphere(std::max(radius, 1e-5f));
    return Overlap(*impl_, sphere, btTransform(btQuaternion::getIdentity(), Bt(center)), layerMask,
                   HitsTriggers(*this, triggers));
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& orientation, uint32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    // The signs of the half extents do not matter, and a flat box still gets a half thickness of
    // 1e-5.
    const glm::vec3 half = glm::max(glm::abs(halfExtents), glm::vec3(1e-5f));
    if (!std::isfinite(half.x + half.y + half.z) || !std::isfinite(center.x + center.y + center.z)) {
        return {};
    }
    PrepareQuery();
    btBoxShape box(Bt(half));
    // Bullet's usual margin of 0.04 can be more than a thin box has, so it is held to a fifth of
    // the smallest half extent: 0.05 gives 0.01.
    box.setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return Overlap(*impl_, box, btTransform(Bt(glm::normalize(orientation)), Bt(center)), layerMask,
                   HitsTriggers(*this, triggers));
}

// --- the character controller's sweeps ---

namespace {

// Tells what can stop a controller. Bodies and level objects are left out because their colliders
// are met one by one, triggers because they block nothing, and colliders below the controller
// because it carries them along.
bool ControllerMeets(const CharacterController& self, const PhysicsWorld& world, const ProxyTag* tag) {
    if (!tag || tag->kind == ProxyKind::Body || tag->kind == ProxyKind::Level || tag->kind == ProxyKind::Trigger ||
        tag->collider == &self) {
        return false;
    }
    if (Leaving(*tag) || detail::ControllerOff(*tag)) {
        return false;
    }
    if (tag->collider->transform().IsChildOf(self.transform())) {
        return false;
    }
    return world.LayersCollide(self.sceneObject().layer(), tag->collider->sceneObject().layer());
}

// The face a contact lies on: a triangle's own normal, the most upward box face the point touches, or else
// the contact normal. The edge of a step then counts as the floor it bounds.
glm::vec3 SurfaceNormal(const ColliderProxy& p, const btVector3& point, const btVector3& contactNormal, int triangle) {
    const btTransform& pose = p.pose;
    btVector3 corners[3];
    // The normal comes from the turned corners and is flipped to the side of the contact normal,
    // so either winding gives a normal that faces the contact. A triangle without area falls
    // through to the contact normal.
    if (p.concave() && triangle >= 0 && p.Triangle(triangle, corners)) {
        const btVector3& a = corners[0];
        const btVector3& b = corners[1];
        const btVector3& c = corners[2];
        btVector3 n = pose.getBasis() * (b - a).cross(c - a);
        if (n.length2() > 1e-20f) {
            n.normalize();
            return Gl(n.dot(contactNormal) < 0.0f ? -n : n);
        }
    }
    if (p.desc.type == ColliderShape::Type::Box) {
        const btVector3 local = pose.invXform(point);
        glm::vec3 best = Gl(contactNormal);
        // Lower than the y of any unit vector, so the first face touched is taken.
        float bestY = -2.0f;
        for (int i = 0; i < 3; ++i) {
            // The slack grows with the box: a half extent of 0.5 allows 0.01, one of 5 allows
            // 0.05. A point on an edge is then close to two faces, and the more upward one wins.
            const float tolerance = std::max(0.01f, p.half[i] * 0.01f);
            if (std::abs(std::abs(local[i]) - p.half[i]) <= tolerance) {
                btVector3 axis(0, 0, 0);
                axis[i] = local[i] > 0.0f ? 1.0f : -1.0f;
                const glm::vec3 n = Gl(pose.getBasis() * axis);
                if (n.y > bestY) {
                    bestY = n.y;
                    best = n;
                }
            }
        }
        return best;
    }
    return Gl(contactNormal);
}

// Keeps the first obstacle of a controller's sweep. needsCollision filters what Bullet's own sweep
// finds; for pieces SweepController makes the same check itself, since objectQuerySingle does not
// ask. The motion is normalised here, so it must not be zero.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const CharacterController& self;
    const PhysicsWorld& world;
    btVector3 motion;
    PhysicsWorld::SweepResult best;
    SweepCallback(const CharacterController& c, const PhysicsWorld& w, const btVector3& m)
        : self(c), world(w), motion(m.normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ControllerMeets(self, world, TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.length2() < 1e-12f) {
            return m_closestHitFraction;
        }
        n.normalize();
        // Touching something while moving away or along it is no obstacle.
        if (n.dot(motion) > -1e-3f) {
            return m_closestHitFraction;
        }
        const ProxyTag* tag = TagOf(r.m_hitCollisionObject);
        const int triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const glm::vec3 face = SurfaceNormal(*tag->colliderProxy, r.m_hitPointLocal, n, triangle);
        const bool nearer = r.m_hitFraction < best.fraction - 1e-5f;
        // Hits within 1e-5 of each other count as simultaneous, and the more upward face wins, so
        // where a floor and a wall are met together the floor is reported.
        const bool tie = best.hit && std::abs(r.m_hitFraction - best.fraction) <= 1e-5f;
        if (!nearer && !(tie && face.y > best.surfaceNormal.y)) {
            return m_closestHitFraction;
        }
        best.hit = true;
        // The winner of a tie may carry a slightly larger fraction, so the smaller of the two
        // stays.
        best.fraction = std::min(best.fraction, r.m_hitFraction);
        best.point = Gl(r.m_hitPointLocal);
        best.normal = Gl(n);
        best.surfaceNormal = face;
        best.collider = tag->collider;
        m_closestHitFraction = best.fraction;
        return best.fraction;
    }
};

// Finds the deepest overlap and the vector that undoes it. Contacts no deeper than 1e-4 are
// ignored, so push stays zero for mere touching. The single deepest contact counts, not a sum of
// all.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    const CharacterController& self;
    const PhysicsWorld& world;
    const btCollisionObject* probe;
    btVector3 push{0, 0, 0};
    float deepest = -1e-4f;
    PenetrationCallback(const CharacterController& c, const PhysicsWorld& w, const btCollisionObject* p)
        : self(c), world(w), probe(p) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ControllerMeets(self, world, TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float d = cp.getDistance();
        if (d < deepest) {
            deepest = d;
            // Bullet's normal points from B towards A, so it is turned round when the probe is B.
            // A distance of -0.03 gives a push of 0.03 away from the obstacle.
            const btVector3 n = a->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            push = n * -d;
        }
        return 0;
    }
};

} // namespace

// Moves an upright capsule from one centre to the other and returns the first obstacle, or a
// default result for a motion too short to have a direction.
PhysicsWorld::SweepResult PhysicsWorld::SweepController(const CharacterController& controller, const glm::vec3& from,
                                                        const glm::vec3& to, float radius, float height) {
    const btVector3 motion = Bt(to - from);
    if (motion.length2() < 1e-14f) {
        return {};
    }
    // Bullet's height is the stretch between the two ball centres: height 2 and radius 0.5 give 1.
    // A height under two radii leaves a ball.
    btCapsuleShape capsule(radius, std::max(height - 2.0f * radius, 0.0f));
    const btTransform fromT(btQuaternion::getIdentity(), Bt(from));
    const btTransform toT(btQuaternion::getIdentity(), Bt(to));
    SweepCallback callback(controller, *this, motion);
    impl_->world.convexSweepTest(&capsule, fromT, toT, callback, 0.0f);
    btVector3 lo;
    btVector3 hi;
    btVector3 lo2;
    btVector3 hi2;
    capsule.getAabb(fromT, lo, hi);
    capsule.getAabb(toT, lo2, hi2);
    // The box around both end poses covers the whole path, as the capsule does not turn on the
    // way.
    lo.setMin(lo2);
    hi.setMax(hi2);
    std::vector<ColliderProxy*> near;
    impl_->pieces.ForEachInBox(lo, hi, [&](ColliderProxy& p) { near.push_back(&p); });
    for (ColliderProxy* p : near) {
        btCollisionObject& object = impl_->Probe(*p);
        if (ControllerMeets(controller, *this, &p->tag)) {
            btCollisionWorld::objectQuerySingle(&capsule, fromT, toT, &object, object.getCollisionShape(), p->pose,
                                                callback, 0.0f);
        }
    }
    return callback.best;
}

// Gives the shift that frees a capsule at this centre from its deepest overlap, or zero.
// contactTest covers the objects and the box search covers the pieces, and one callback keeps the
// deepest of both.
glm::vec3 PhysicsWorld::ControllerPenetration(const CharacterController& controller, const glm::vec3& centre,
                                              float radius, float height) {
    btCapsuleShape capsule(radius, std::max(height - 2.0f * radius, 0.0f));
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(centre)));
    PenetrationCallback callback(controller, *this, &probe);
    impl_->world.contactTest(&probe, callback);
    btVector3 lo;
    btVector3 hi;
    capsule.getAabb(probe.getWorldTransform(), lo, hi);
    std::vector<ColliderProxy*> near;
    impl_->pieces.ForEachInBox(lo, hi, [&](ColliderProxy& p) { near.push_back(&p); });
    for (ColliderProxy* p : near) {
        if (ControllerMeets(controller, *this, &p->tag)) {
            impl_->world.contactPairTest(&probe, &impl_->Probe(*p), callback);
        }
    }
    return Gl(callback.push);
}

void PhysicsWorld::ControllerMoved(CharacterController& controller) {
    ColliderProxy* p = controller.proxy_.ptr;
    if (!p || !p->built) {
        return;
    }
    // Recorded so that the next sync finds the same matrix and does not carry this move over a
    // second time.
    p->lastMatrix = controller.transform().localToWorldMatrix();
    p->pose = impl_->ProxyPose(*p);
    p->object->setWorldTransform(p->pose);
    impl_->world.updateSingleAabb(p->object.get());
    // Keeps the controller awake for the coming step, so that it can wake what it now touches.
    impl_->StirController(*p);
}

} // namespace engine
