/*
 * Ties a collider to the physics world: enabling adds it to the current world, disabling or
 * destroying removes it, and changes of shape, trigger state or material are passed on in between.
 * Those later calls go through world_ and are skipped while it is null.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// Only the order matters, so the count never needs resetting between tests.
uint64_t nextSerial = 1;
} // namespace

// The subclass part is already gone here, so virtual calls such as shape() no longer reach it
// during this Remove.
Collider::~Collider() {
    if (world_.ptr) {
        world_->Remove(*this);
    }
}

void Collider::Awake() {
    serial_ = nextSerial++;
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::current()) {
        world->Add(*this);
    }
}

void Collider::OnDisable() {
    if (world_.ptr) {
        world_->Remove(*this);
    }
}

void Collider::ShapeChanged() {
    // A level's pieces are given their triangles while they wait for their first build.
    if (world_.ptr && !(proxy_.ptr && proxy_.ptr->dirty)) {
        world_->ShapeChanged(*this);
    }
}

void Collider::isTrigger(bool value) {
    if (value != isTrigger_) {
        isTrigger_ = value;
        ShapeChanged();
    }
}

void Collider::material(const PhysicsMaterial& value) {
    material_ = value;
    ShapeChanged();
}

// Starts at the collider's own object; a disabled body is passed over and the search goes on to
// the parents.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (const auto& component : t->sceneObject().components()) {
            auto* rb = ComponentCast<Rigidbody>(component.get());
            if (rb && rb->isActiveAndEnabled()) {
                return rb;
            }
        }
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    if (world_.ptr) {
        return world_->BoundsOf(*this);
    }
    return Bounds{transform().position(), glm::vec3(0.0f)};
}

} // namespace engine
