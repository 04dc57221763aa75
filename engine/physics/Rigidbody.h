#pragma once

#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <optional>

namespace engine {

namespace detail {
struct BodyProxy;
}

enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasAll(RigidbodyConstraints value, RigidbodyConstraints bits) {
    return (static_cast<uint32_t>(value) & static_cast<uint32_t>(bits)) == static_cast<uint32_t>(bits);
}

// Force: newtons over the next step. Acceleration: the same without mass. Impulse: newton-seconds at once.
// VelocityChange: metres per second at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic };

// A body moved by the physics world: gravity, constraints, kinematic flag, velocity. Its shape is the solid
// colliders on its own object. The fields are read by the world before each step and written back after it;
// setting the transform moves the body there (a teleport).
class Rigidbody : public Component {
public:
    bool useGravity = true;
    bool isKinematic = false;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Kinematic: glides there over the next step, pushing bodies in the way. Otherwise: put there at the next
    // step.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    glm::vec3 pendingForce_{0.0f};        // newtons, acts over the next step
    glm::vec3 pendingAcceleration_{0.0f}; // m/s^2, acts over the next step
    std::optional<glm::vec3> movePosition_;
    std::optional<glm::quat> moveRotation_;
    detail::PhysicsHandle<PhysicsWorld> world_;
    detail::PhysicsHandle<detail::BodyProxy> body_;
};

} // namespace engine
