#pragma once

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/StaticPiece.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace engine {

// Triangles shared with a mesh: every sub-mesh's, in sub-mesh order, so a ray's triangle index counts through
// the mesh's whole triangle list. Non-convex: a surface that rays meet on front faces only, for static or
// kinematic use. Convex: the hull of the vertices, solid, fit for moving bodies. The collider takes the
// triangles when it joins the world; give it the mesh again after changing the mesh.
class MeshCollider : public Collider {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void sharedMesh(std::shared_ptr<Mesh> mesh);
    // Bare triangles, for a collider with no mesh to draw.
    const std::shared_ptr<const CollisionMesh>& collisionMesh() const { return triangles_; }
    void sharedMesh(std::shared_ptr<const CollisionMesh> triangles);
    // The triangles of the static piece on the same object, read from its cell's buffers (world space) whenever
    // they are met, never copied; a ray's triangle index counts through the piece's triangles.
    const StaticPiece* staticPiece() const { return piece_.get(); }
    void staticPiece(const StaticPiece* piece);
    bool convex() const { return convex_; }
    void convex(bool value);

    ColliderShape shape() const override;

private:
    const StaticPiece* AsLevelPiece() const override { return convex_ ? nullptr : piece_.get(); }
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<const CollisionMesh> triangles_;
    Ref<const StaticPiece> piece_;
    bool convex_ = false;
};

} // namespace engine
