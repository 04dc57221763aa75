/*
 * Setters store a capsule's dimensions and call ShapeChanged() only when a value really differs,
 * while shape() packs the current fields into a ColliderShape.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"

namespace engine {

void CapsuleCollider::center(const glm::vec3& value) {
    if (value != center_) {
        center_ = value;
        ShapeChanged();
    }
}

void CapsuleCollider::radius(float value) {
    if (value != radius_) {
        radius_ = value;
        ShapeChanged();
    }
}

void CapsuleCollider::height(float value) {
    if (value != height_) {
        height_ = value;
        ShapeChanged();
    }
}

void CapsuleCollider::direction(int value) {
    // Rejected before anything is stored, so passing 3 logs an error and direction_ keeps its last
    // valid axis.
    if (value < 0 || value > 2) {
        LogErrorf("CapsuleCollider.direction: {} is not an axis (0, 1 or 2)", value);
        return;
    }
    if (value != direction_) {
        direction_ = value;
        ShapeChanged();
    }
}

// Builds a fresh copy, so later setter calls don't alter a shape already returned.
ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.type = ColliderShape::Type::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

} // namespace engine
