#pragma once

#include "engine/physics/Collider.h"

#include <memory>

namespace engine {

// Triangles shared with a mesh. Non-convex: a surface that rays meet on front faces only, for static or
// kinematic use. Convex: the hull of the vertices, solid, fit for moving bodies.
class MeshCollider : public Collider {
public:
    const std::shared_ptr<const CollisionMesh>& sharedMesh() const { return mesh_; }
    void sharedMesh(std::shared_ptr<const CollisionMesh> mesh);
    bool convex() const { return convex_; }
    void convex(bool value);

    ColliderShape shape() const override;

private:
    std::shared_ptr<const CollisionMesh> mesh_;
    bool convex_ = false;
};

} // namespace engine
