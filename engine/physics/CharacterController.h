#pragma once

#include "engine/physics/Collider.h"

#include <cstdint>

namespace engine {

class CharacterController;

enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
constexpr bool HasFlag(CollisionFlags value, CollisionFlags bit) {
    return (static_cast<uint32_t>(value) & static_cast<uint32_t>(bit)) != 0;
}

// One obstacle that a controller's Move met.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 moveDirection{0.0f};
    float moveLength = 0.0f;

    SceneObject* sceneObject() const;
    Transform* transform() const;
};

// Implemented by components that want each obstacle met by their object's controller during Move.
class ControllerColliderHitReceiver {
public:
    virtual ~ControllerColliderHitReceiver() = default;
    virtual void OnControllerColliderHit(ControllerColliderHit& hit) = 0;
};

// An upright capsule moved only by Move: it slides along walls, climbs slopes up to `slopeLimit` degrees and
// steps up ledges up to `stepOffset` high, keeping `skinWidth` away from what it touches. Bodies, triggers
// and queries meet it as a collider. It does not turn with its object.
class CharacterController : public Collider {
public:
    float slopeLimit = 45.0f;
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;
    float minMoveDistance = 0.001f;

    const glm::vec3& center() const { return center_; }
    void center(const glm::vec3& value);
    float radius() const { return radius_; }
    void radius(float value);
    float height() const { return height_; }
    void height(float value);
    // Off: Move goes through everything and bodies pass through the capsule.
    bool detectCollisions() const { return detectCollisions_; }
    void detectCollisions(bool value);

    CollisionFlags Move(const glm::vec3& motion);
    // Moves by speed (metres per second) over this frame with gravity; true when grounded afterwards.
    bool SimpleMove(const glm::vec3& speed);

    bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    // The last Move's displacement over the frame time.
    const glm::vec3& velocity() const { return velocity_; }

    ColliderShape shape() const override;

private:
    CharacterController* AsController() override { return this; }
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    bool detectCollisions_ = true;
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    glm::vec3 velocity_{0.0f};
    float simpleMoveFall_ = 0.0f;
};

} // namespace engine
