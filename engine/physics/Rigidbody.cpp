/*
 * Passes a body's lifetime and sleep requests to the physics world, and stores forces and move
 * targets until a step. World calls are skipped while the world handle is empty.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {

Rigidbody::~Rigidbody() {
    if (world_.ptr) {
        world_->Remove(*this);
    }
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::current()) {
        world->Add(*this);
    }
}

void Rigidbody::OnDisable() {
    if (world_.ptr) {
        world_->Remove(*this);
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // Kinematic bodies drop forces entirely, so nothing is left pending if the flag is later
    // cleared.
    if (isKinematic) {
        return;
    }
    glm::vec3 change(0.0f);
    switch (mode) {
    case ForceMode::Force:
        // Continuous modes accumulate across calls, whereas the two below alter velocity at once.
        pendingForce_ += force;
        break;
    case ForceMode::Acceleration:
        pendingAcceleration_ += force;
        break;
    case ForceMode::Impulse:
        // An impulse of 10 on mass 2 adds 5 m/s; the floor keeps a zero mass from dividing by
        // zero.
        change = force / std::max(mass, 1e-7f);
        break;
    case ForceMode::VelocityChange:
        change = force;
        break;
    }
    if (change != glm::vec3(0.0f)) {
        // Frozen axes are masked on the change alone, so velocity already present there stays.
        const auto frozen = [&](RigidbodyConstraints c) { return HasAll(constraints, c); };
        if (frozen(RigidbodyConstraints::FreezePositionX)) {
            change.x = 0.0f;
        }
        if (frozen(RigidbodyConstraints::FreezePositionY)) {
            change.y = 0.0f;
        }
        if (frozen(RigidbodyConstraints::FreezePositionZ)) {
            change.z = 0.0f;
        }
        velocity += change;
    }
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    // A later call before the target is consumed replaces the earlier one.
    movePosition_ = position;
}
void Rigidbody::MoveRotation(const glm::quat& rotation) {
    moveRotation_ = rotation;
}

bool Rigidbody::IsSleeping() const {
    return world_.ptr && world_->IsSleeping(*this);
}

void Rigidbody::WakeUp() {
    if (world_.ptr) {
        world_->WakeUp(*this);
    }
}

void Rigidbody::Sleep() {
    if (world_.ptr) {
        world_->Sleep(*this);
    }
}

} // namespace engine
