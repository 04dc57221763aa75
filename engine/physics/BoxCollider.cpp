/*
 * Each setter stores a differing value before calling ShapeChanged, so shape() already gives the
 * new box by then; setting an equal value does nothing.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::center(const glm::vec3& value) {
    if (value != center_) {
        center_ = value;
        ShapeChanged();
    }
}

void BoxCollider::size(const glm::vec3& value) {
    if (value != size_) {
        size_ = value;
        ShapeChanged();
    }
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.type = ColliderShape::Type::Box;
    s.center = center_;
    s.size = size_;
    return s;
}

} // namespace engine
