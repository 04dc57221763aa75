#pragma once

#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

namespace engine {

// A mover on a navigation surface: the surface's crowd steers it, and it drives its object's position (the
// surface point plus baseOffset) and yaw (towards its motion). It joins the crowd when it starts or is enabled.
class NavMeshAgent : public Component {
public:
    Ref<NavMeshSurface> surface;
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f; // degrees per second
    float radius = 0.2f;
    float height = 1.2f;
    float baseOffset = 0.0f;
    float stoppingDistance = 0.0f;
    bool updatePosition = true;
    bool updateRotation = true;
    uint32_t areaMask = NavMeshSurface::AllAreas;

    // Sets the way to `target`; false when the agent is not on a surface or the target lies off it.
    bool SetDestination(const glm::vec3& target);
    void ResetPath();
    // Puts the agent at the surface point nearest `position`, its path dropped.
    bool Warp(const glm::vec3& position);

    bool isOnNavMesh() const { return handle_ >= 0 && onMesh_; }
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return pathPending_; }
    NavMeshPathStatus pathStatus() const { return status_; }
    glm::vec3 destination() const { return destination_; }
    glm::vec3 velocity() const { return velocity_; }
    glm::vec3 nextPosition() const { return position_; }
    // Straight-line distance to the destination along the path's corners; 0 without a path.
    float remainingDistance() const { return remaining_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavMeshSurface;
    void Join();
    void Leave();

    int handle_ = -1;
    bool onMesh_ = false;
    bool started_ = false;
    bool hasPath_ = false;
    bool pathPending_ = false;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    glm::vec3 destination_{0.0f};
    glm::vec3 velocity_{0.0f};
    glm::vec3 position_{0.0f};
    float remaining_ = 0.0f;
    float yaw_ = 0.0f;
};

} // namespace engine
