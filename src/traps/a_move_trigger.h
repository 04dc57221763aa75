#pragma once

#include "traps/trigger_base.h"

#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

namespace engine {
class BoxCollider;
class Collider;
} // namespace engine

namespace Hollowmark {

// A trigger that the player's body or feet set off by walking into its contact volume. One inside which the
// player starts is armed only once the player has left it.
class a_move_trigger : public trigger_base {
public:
    glm::vec3 boxDimensions{1.2f, 1.2f, 1.2f};
    glm::vec3 boxCenter{0.0f, 0.0f, 0.0f};
    bool playerStartedInTrigger = false;
    engine::Ref<engine::BoxCollider> box;

    void Start() override;
    // Refused (false, no PostActivate) without flags bit 2, and on GK2's level 68 on a tile whose moongate is
    // invisible; otherwise fires with itself as the source.
    bool Activate(engine::SceneObject* src) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Whether the player's body or feet are inside the volume now.
    void CheckPlayerStart();

protected:
    // The collider is the player's body or feet, outside the editor and the dream world.
    static bool IsPlayerContact(engine::Collider& other);
};

} // namespace Hollowmark
