#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

// One point where two colliders touch; the normal points from the other collider towards this one.
struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Handed to OnCollisionEnter: the collider met, its object and body, and the contacts (the first one first).
struct Collision {
    Collider* collider = nullptr;
    SceneObject* sceneObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::vector<ContactPoint> contacts;

    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

} // namespace engine
