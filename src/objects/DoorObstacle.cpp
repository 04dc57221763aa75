#include "objects/DoorObstacle.h"

#include "world/GameWorldController.h"

#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/common.hpp>

#include <algorithm>

namespace Hollowmark {

// The scene sets the box after adding the component, so the first carving waits for Start.
void DoorObstacle::Start() {
    started_ = true;
    Carve();
}

void DoorObstacle::OnEnable() {
    if (started_) {
        Carve();
    }
}

void DoorObstacle::OnDisable() {
    Lift();
}

void DoorObstacle::LateUpdate() {
    const glm::vec3 position = transform().position();
    const glm::vec3 forward = transform().TransformDirection({1.0f, 0.0f, 0.0f});
    if (position != lastPosition_ || forward != lastForward_) {
        lastPosition_ = position;
        lastForward_ = forward;
        moved_ = true;
        return;
    }
    if (moved_) {
        moved_ = false;
        Carve();
    }
}

void DoorObstacle::Carve() {
    Lift();
    lastPosition_ = transform().position();
    lastForward_ = transform().TransformDirection({1.0f, 0.0f, 0.0f});
    const GameWorldController* world = GameWorldController::instance;
    if (!world) {
        return;
    }
    // The doors stand square to the map: the box's world bounds serve, unturned.
    glm::vec3 low(1e30f), high(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local = center + size * 0.5f *
                                             glm::vec3(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                                                       corner & 4 ? 1.0f : -1.0f);
        const glm::vec3 p = transform().TransformPoint(local);
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    for (const auto& holder : {world->NavMeshLand, world->NavMeshWater, world->NavMeshLava, world->NavMeshAir}) {
        engine::NavMeshSurface* surface = holder ? holder->GetComponent<engine::NavMeshSurface>() : nullptr;
        if (surface) {
            // A door leaf is thinner than a cell of the surface: the box covers a cell at least.
            glm::vec3 half = (high - low) * 0.5f;
            half.x = std::max(half.x, surface->settings.cellSize);
            half.z = std::max(half.z, surface->settings.cellSize);
            carved_.push_back({surface, surface->AddBoxObstacle((low + high) * 0.5f, half)});
        }
    }
}

void DoorObstacle::Lift() {
    for (const Carved& c : carved_) {
        if (c.surface) {
            c.surface->RemoveBoxObstacle(c.id);
        }
    }
    carved_.clear();
}

} // namespace Hollowmark
