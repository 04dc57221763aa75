#pragma once

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Bounds.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;

// The engine's physics world (Bullet underneath): its colliders, bodies, queries, layer collision matrix, and
// the fixed step that moves bodies and then reports trigger enter and exit and collision enter to every
// component of both objects.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running engine, or null.
    static PhysicsWorld* current();

    void Step(float seconds);
    // Brings every collider up to date with its transform (each step does this).
    void SyncTransforms();
    // What each query does first: builds added or changed colliders and, with autoSyncTransforms, catches up
    // with every body and collider whose transform or layer changed since.
    void PrepareQuery();

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance,
                 uint32_t layerMask, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       uint32_t layerMask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                         QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                      const glm::quat& orientation, uint32_t layerMask,
                                      QueryTriggerInteraction triggers);

    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    bool LayersCollide(int layer1, int layer2) const;
    glm::vec3 gravity() const;
    void gravity(const glm::vec3& value);
    bool queriesHitTriggers = true;
    bool queriesHitBackfaces = false;
    bool autoSyncTransforms = true;

    size_t colliderCount() const;
    size_t bodyCount() const;

    // Called by the components.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void ShapeChanged(Collider& collider);
    Bounds BoundsOf(const Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    bool IsSleeping(const Rigidbody& body) const;
    void WakeUp(Rigidbody& body);
    void Sleep(Rigidbody& body);

    // The controller's moves: the first obstacle met by its capsule (radius grown by the skin) swept from one
    // centre to another, and the push that takes its bare capsule out of whatever it overlaps.
    struct SweepResult {
        bool hit = false;
        float fraction = 1.0f;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};        // the contact's, pointing back against the motion
        glm::vec3 surfaceNormal{0.0f}; // the face touched (a step's top rather than its edge)
        Collider* collider = nullptr;
    };
    SweepResult SweepController(const CharacterController& controller, const glm::vec3& from, const glm::vec3& to,
                                float radius, float height);
    glm::vec3 ControllerPenetration(const CharacterController& controller, const glm::vec3& centre, float radius,
                                    float height);
    void ControllerMoved(CharacterController& controller);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
