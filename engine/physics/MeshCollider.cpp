#include "engine/physics/MeshCollider.h"

namespace engine {

void MeshCollider::sharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    triangles_.reset();
    ShapeChanged();
}

void MeshCollider::sharedMesh(std::shared_ptr<const CollisionMesh> triangles) {
    triangles_ = std::move(triangles);
    mesh_.reset();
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
    s.mesh = triangles_;
    s.renderMesh = mesh_;
    s.convex = convex_;
    return s;
}

} // namespace engine
