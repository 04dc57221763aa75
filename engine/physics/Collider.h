#pragma once

#include "engine/physics/CollisionMesh.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

namespace engine {

class CharacterController;
class Mesh;
class Rigidbody;
class StaticPiece;
namespace detail {
struct ColliderProxy;
}

// Surface response of a collider. Bodies take friction and bounciness from their first solid collider.
struct PhysicsMaterial {
    float friction = 0.6f;
    float bounciness = 0.0f;
};

// The form a collider stands for, in its object's local space before the object's scale.
struct ColliderShape {
    enum class Type { Box, Sphere, Capsule, Mesh };
    Type type = Type::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;                         // capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<const CollisionMesh> mesh; // triangles given bare, or
    std::shared_ptr<const Mesh> renderMesh;    // those of every sub-mesh of a mesh, or
    const StaticPiece* piece = nullptr;        // those of a static piece, in world space
    bool convex = false;
};

// A shape of the physics world on its scene object. It joins the world while it is enabled on an active
// object and leaves it when disabled or destroyed; it follows its object's transform. A trigger is met by
// queries and reports enter and exit but stops nothing.
class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void isTrigger(bool value);
    const PhysicsMaterial& material() const { return material_; }
    void material(const PhysicsMaterial& value);

    // The body this collider moves with: the nearest enabled Rigidbody on its object or an ancestor.
    Rigidbody* attachedRigidbody() const;
    // The world-space box around the collider; a collider outside the world gives an empty box at its object.
    Bounds bounds() const;
    // Ordinal of creation: overlap queries list colliders in this order.
    uint64_t creationOrder() const { return serial_; }

    virtual ColliderShape shape() const = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Collider() override;

protected:
    // Subclasses call this when a field that shapes the collider changes.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    // Asked for every collider that joins or leaves the world: cheaper than a cast for a level's thousands.
    virtual CharacterController* AsController() { return nullptr; }
    // The static piece whose triangles a non-convex mesh collider stands for, or null: a level's thousands of
    // pieces take a build of their own.
    virtual const StaticPiece* AsLevelPiece() const { return nullptr; }
    bool isTrigger_ = false;
    PhysicsMaterial material_;
    uint64_t serial_ = 0;
    detail::PhysicsHandle<PhysicsWorld> world_;
    detail::PhysicsHandle<detail::ColliderProxy> proxy_;
};

} // namespace engine
