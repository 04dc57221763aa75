/*
 * Moves an agent in and out of its surface's crowd as the component starts, is enabled, is
 * disabled or is destroyed, and passes movement orders on to the surface. handle_ is the agent's
 * index in that crowd, -1 for none, and the surface also rewrites it when it reseats its agents
 * after a build. Velocity and path progress are filled in by the surface's update.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/scene/Transform.h"

#include <DetourCrowd.h>

#include <glm/glm.hpp>

namespace engine {

void NavMeshAgent::Start() {
    started_ = true;
    Join();
}

void NavMeshAgent::OnEnable() {
    // Before Start has run this does nothing, so the first join is left to Start.
    if (started_) {
        Join();
    }
}

void NavMeshAgent::OnDisable() {
    Leave();
}

void NavMeshAgent::OnDestroy() {
    Leave();
}

// An agent that finds no surface under it stays off the crowd until the surface is built again.
void NavMeshAgent::Join() {
    Leave();
    NavMeshSurface* s = surface.get();
    if (!s) {
        return;
    }
    const glm::vec3 at = transform().position() - glm::vec3(0.0f, baseOffset, 0.0f);
    handle_ = s->AddAgent(*this, at);
    onMesh_ = handle_ >= 0;
    if (handle_ < 0) {
        // Kept in the surface's list so that a rebuild seats it.
        s->Wait(*this);
    }
}

void NavMeshAgent::Leave() {
    if (handle_ >= 0) {
        if (NavMeshSurface* s = surface.get()) {
            s->RemoveAgent(handle_);
        }
    }
    handle_ = -1;
    onMesh_ = false;
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    NavMeshSurface* s = surface.get();
    if (!s || handle_ < 0) {
        return false;
    }
    NavMeshHit hit;
    if (!s->SamplePosition(target, hit, 2.0f, areaMask)) {
        status_ = NavMeshPathStatus::PathInvalid;
        return false;
    }
    // Kept as asked for, not as snapped, because ReseatAgents requests it again on a new mesh,
    // where the nearest point may differ.
    destination_ = target;
    return s->RequestMove(handle_, hit.position, *this);
}

void NavMeshAgent::ResetPath() {
    if (NavMeshSurface* s = surface.get(); s && handle_ >= 0) {
        s->ResetMove(handle_);
    }
    hasPath_ = false;
    pathPending_ = false;
    remaining_ = 0.0f;
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    NavMeshSurface* s = surface.get();
    if (!s) {
        return false;
    }
    NavMeshHit hit;
    if (!s->SamplePosition(position, hit, 2.0f, areaMask)) {
        return false;
    }
    ResetPath();
    Leave();
    transform().position(hit.position + glm::vec3(0.0f, baseOffset, 0.0f));
    handle_ = s->AddAgent(*this, hit.position);
    onMesh_ = handle_ >= 0;
    return onMesh_;
}

} // namespace engine
