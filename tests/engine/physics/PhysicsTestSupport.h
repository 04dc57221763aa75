#pragma once

#include "EngineTest.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace physics_test {

// A closed box of 12 triangles whose fronts face outwards.
inline std::shared_ptr<engine::CollisionMesh> BoxMesh(const glm::vec3& centre, const glm::vec3& size) {
    auto mesh = std::make_shared<engine::CollisionMesh>();
    const glm::vec3 h = size * 0.5f;
    // Outward normal n with tangents u, v where u x v = n.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const auto& f : faces) {
        const glm::vec3 c = centre + f[0] * h;
        const glm::vec3 u = f[1] * h;
        const glm::vec3 v = f[2] * h;
        const auto base = static_cast<uint32_t>(mesh->positions.size());
        mesh->positions.insert(mesh->positions.end(), {c - u - v, c + u - v, c + u + v, c - u + v});
        mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}

// A ramp 2 wide rising from height 0 at z = 0 to `rise` at z = depth, facing up.
inline std::shared_ptr<engine::CollisionMesh> RampMesh(float rise, float depth, float width = 2.0f) {
    auto mesh = std::make_shared<engine::CollisionMesh>();
    const float w = width * 0.5f;
    mesh->positions = {{-w, 0, 0}, {w, 0, 0}, {w, rise, depth}, {-w, rise, depth}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    return mesh;
}

// The same box as a mesh to draw: one sub-mesh of two triangles per face, in the order +x -x +y -y +z -z.
inline std::shared_ptr<engine::Mesh> BoxRenderMesh(const glm::vec3& centre, const glm::vec3& size) {
    const auto triangles = BoxMesh(centre, size);
    auto mesh = engine::Mesh::Create();
    mesh->SetVertices(triangles->positions);
    for (int face = 0; face < 6; ++face) {
        mesh->SetTriangles(
            std::vector<uint32_t>(triangles->indices.begin() + 6 * face, triangles->indices.begin() + 6 * face + 6),
            face);
    }
    return mesh;
}

inline engine::SceneObject& StaticBox(engine::Scene& scene, const std::string& name, const glm::vec3& position,
                                      const glm::vec3& size) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.transform().position(position);
    object.AddComponent<engine::BoxCollider>().size(size);
    return object;
}

inline engine::SceneObject& StaticMesh(engine::Scene& scene, const std::string& name, const glm::vec3& position,
                                       std::shared_ptr<const engine::CollisionMesh> mesh) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.transform().position(position);
    object.AddComponent<engine::MeshCollider>().sharedMesh(std::move(mesh));
    return object;
}

// Counts the callbacks of the physics world on its object.
struct ContactLog : engine::Component {
    int enters = 0;
    int exits = 0;
    int collisions = 0;
    engine::Collider* lastOther = nullptr;
    engine::Collision lastCollision;
    void OnTriggerEnter(engine::Collider& other) override {
        ++enters;
        lastOther = &other;
    }
    void OnTriggerExit(engine::Collider& other) override {
        ++exits;
        lastOther = &other;
    }
    void OnCollisionEnter(engine::Collision& collision) override {
        ++collisions;
        lastCollision = collision;
    }
};

} // namespace physics_test
