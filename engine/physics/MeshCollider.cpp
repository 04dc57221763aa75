#include "engine/physics/MeshCollider.h"

namespace engine {

void MeshCollider::sharedMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::convex(bool value) {
    if (value != convex_) {
        convex_ = value;
        ShapeChanged();
    }
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.type = ColliderShape::Type::Mesh;
    s.mesh = mesh_;
    s.convex = convex_;
    return s;
}

} // namespace engine
