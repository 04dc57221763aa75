#pragma once

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

namespace engine {
class Collider;
class SceneObject;
} // namespace engine

namespace Hollowmark {

// A lift volume placed by a scene: while the player stands in it, it raises the player to TargetHeight tiles
// above the volume (or, switched off, lowers the player back to it four times slower) and holds the player there.
class Repulsor : public engine::Component {
public:
    bool RepulsorOn = false;
    bool PlayerInside = false;
    float TargetHeight = 0.0f; // in tiles of 1.2 units
    glm::vec3 TargetPos{0.0f};
    bool PlayerStillInside = false;
    engine::Ref<engine::Collider> play; // the player's collider
    float TravelSpeed = 1.0f;           // seconds per unit of height
    glm::vec3 StartPos{0.0f}, EndPos{0.0f};
    float index = 0.0f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void CalcTargetZ();
    void StartMove();
    // Toggles the lift; a switch or a trap of the scene calls it.
    void Activate();
    engine::Routine MovePlayer(engine::Ref<engine::SceneObject> player, glm::vec3 distance, float traveltime);

private:
    static bool IsPlayer(const engine::Collider& collider);
    engine::RoutineHandle move_;
};

} // namespace Hollowmark
