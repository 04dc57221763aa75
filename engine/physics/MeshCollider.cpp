/*
 * Keeps one triangle source at a time, a mesh, bare triangles or a static piece, and hands it on
 * through shape().
 */
#include "engine/physics/MeshCollider.h"

namespace engine {

void MeshCollider::sharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    triangles_.reset();
    piece_ = nullptr;
    // Called without comparing old and new, so setting the same mesh again still reports a change.
    ShapeChanged();
}

void MeshCollider::sharedMesh(std::shared_ptr<const CollisionMesh> triangles) {
    triangles_ = std::move(triangles);
    mesh_.reset();
    piece_ = nullptr;
    ShapeChanged();
}

void MeshCollider::staticPiece(const StaticPiece* piece) {
    piece_ = piece;
    mesh_.reset();
    triangles_.reset();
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
    s.piece = piece_.get();
    s.convex = convex_;
    return s;
}

} // namespace engine
