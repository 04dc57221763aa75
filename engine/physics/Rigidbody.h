#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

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

// A body moved by the physics world: gravity, constraints, kinematic flag, velocity.
class Rigidbody : public Component {
public:
    bool useGravity = true;
    bool isKinematic = false;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
};

} // namespace engine
