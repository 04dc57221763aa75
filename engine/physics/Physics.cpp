/*
 * Forwards each static physics call to the world of the running engine, which
 * PhysicsWorld::current looks up anew every time. Nothing is cached or owned here, so a call made
 * without an engine takes a fallback instead of following a null pointer: queries give false or an
 * empty list, setters do nothing and getters answer with a fixed value. The world's queries bring
 * its state up to date themselves, so callers need no particular order. The accessors of
 * RaycastHit and Collision reach through the object pointer they hold and give null when it is not
 * set.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* Collision::transform() const {
    return sceneObject ? &sceneObject->transform() : nullptr;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::current();
    return world && world->Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::current();
    // Passes the address of the caller's hit, where the overload above passes null. The world
    // writes through it only on success, so after false the old contents are still there.
    return world && world->Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::current();
    return world ? world->RaycastAll(origin, direction, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::current();
    return world ? world->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& orientation, uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::current();
    return world ? world->OverlapBox(center, halfExtents, orientation, layerMask, triggers) : std::vector<Collider*>{};
}

bool Physics::CheckSphere(const glm::vec3& center, float radius, uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Builds the whole overlap list and asks only whether it is empty, so it costs as much as
    // OverlapSphere and follows the same rules: a negative radius finds nothing, a zero radius
    // tests a tiny ball.
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (PhysicsWorld* world = PhysicsWorld::current()) {
        world->IgnoreLayerCollision(layer1, layer2, ignore);
    }
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* world = PhysicsWorld::current();
    return world && world->GetIgnoreLayerCollision(layer1, layer2);
}

glm::vec3 Physics::gravity() {
    PhysicsWorld* world = PhysicsWorld::current();
    // Without a world this equals the gravity that a new world gives to Bullet, so code that reads
    // it early gets the same number.
    return world ? world->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::gravity(const glm::vec3& value) {
    if (PhysicsWorld* world = PhysicsWorld::current()) {
        world->gravity(value);
    }
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* world = PhysicsWorld::current();
    // A missing world reads as true here and in autoSyncTransforms, both documented as on by
    // default, but as false in queriesHitBackfaces.
    return !world || world->queriesHitTriggers;
}

void Physics::queriesHitTriggers(bool value) {
    if (PhysicsWorld* world = PhysicsWorld::current()) {
        world->queriesHitTriggers = value;
    }
}

bool Physics::queriesHitBackfaces() {
    PhysicsWorld* world = PhysicsWorld::current();
    return world && world->queriesHitBackfaces;
}

void Physics::queriesHitBackfaces(bool value) {
    if (PhysicsWorld* world = PhysicsWorld::current()) {
        world->queriesHitBackfaces = value;
    }
}

bool Physics::autoSyncTransforms() {
    PhysicsWorld* world = PhysicsWorld::current();
    return !world || world->autoSyncTransforms;
}

void Physics::autoSyncTransforms(bool value) {
    if (PhysicsWorld* world = PhysicsWorld::current()) {
        world->autoSyncTransforms = value;
    }
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::current()) {
        world->SyncTransforms();
    }
}

} // namespace engine
