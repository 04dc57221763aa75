/*
 * Keeps a centre and a radius, calls ShapeChanged only when a setter gets a value unlike the
 * stored one, and copies both into a ColliderShape on request.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::center(const glm::vec3& value) {
    if (value != center_) {
        center_ = value;
        ShapeChanged();
    }
}

void SphereCollider::radius(float value) {
    if (value != radius_) {
        radius_ = value;
        ShapeChanged();
    }
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.type = ColliderShape::Type::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
}

} // namespace engine
