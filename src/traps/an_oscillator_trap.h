#pragma once

#include "traps/trap_base.h"

#include "engine/core/Routine.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Collider;
class SceneObject;
} // namespace engine

namespace Hollowmark {

// Moves a floor tile up and down by 2 height units a firing, between quality (bottom) and owner (top); xpos keeps
// its direction. It never goes.
class an_oscillator_trap : public trap_base {
public:
    engine::SceneObject* platformTile = nullptr;
    glm::vec3 TileVector{0.0f};
    int TileXToWatch = 0;
    int TileYToWatch = 0;
    glm::vec3 ContactArea{0.59f, 0.15f, 0.59f};
    std::vector<engine::Collider*> colliders;

    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
    bool WillFireRepeatedly() override;

    void MoveTileUp(TileMap& map);
    void MoveTileDown(TileMap& map);
    engine::Routine MoveTile(engine::Transform& platform, glm::vec3 dist, float traveltime);
};

} // namespace Hollowmark
