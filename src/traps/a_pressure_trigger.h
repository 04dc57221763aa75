#pragma once

#include "traps/trigger_base.h"

#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Collider;
}

namespace Hollowmark {

class a_door_trap;

// A floor plate that weighs what lies or stands on its tile each frame: a pressure plate fires when weight comes
// onto it, a release plate when the last weight leaves it.
class a_pressure_trigger : public trigger_base {
public:
    int TileXToWatch = 0;
    int TileYToWatch = 0;
    glm::vec3 TileVector{0.0f};
    glm::vec3 ContactArea{0.4f, 0.1f, 0.4f};
    std::vector<engine::Ref<engine::Collider>> colliders;
    bool IsReleaseTrigger = false;
    engine::Ref<a_door_trap> door;
    float WeightOnTrigger = 0.0f;
    float PreviousWeightOnTrigger = 0.0f;

    void Start() override;
    void Update() override;

    // The plate goes up (texture 7) or down (texture 8) and fires; a linked door trap moves its door at once.
    void ReleaseWeightFrom();
    void PutWeightOn();
    // The plate's tile shows level texture `newTexture`, unless xpos is 3 (a plate that keeps its look).
    void UpdateTileTexture(int newTexture);

private:
    // The weight over the box at TileVector with these half extents: listed objects by their weight, the
    // player's body and feet 5000 each.
    float Weigh(const glm::vec3& halfExtents);
    void FireWithDoorAtOnce();
};

} // namespace Hollowmark
