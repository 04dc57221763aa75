#pragma once

#include "creatures/MobileObject.h"
#include "creatures/SpellProp.h"

#include "engine/core/Routine.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>

namespace engine {
class Rigidbody;
struct Collision;
} // namespace engine

namespace Hollowmark {

class NPC;

// A flying spell: a world object of the current level carrying a spell parameter set. It flies along its flight
// fields (compass heading, finer heading, pitch), detonates on its first contact, may home in on the nearest
// creature and may leave a trail of puffs.
class MagicProjectile : public MobileObject {
public:
    enum ProjectileHeadings : int16_t {
        NORTH = 0,
        NORTHEAST = 1,
        EAST = 2,
        SOUTHEAST = 3,
        SOUTH = 4,
        SOUTHWEST = 5,
        WEST = 6,
        NORTHWEST = 7
    };

    // Turn step by current heading (row) and wanted heading (column): +1 clockwise for 1 to 4 steps, -1 for 5 to 7.
    static constexpr std::array<std::array<int16_t, 8>, 8> turningHeading = [] {
        std::array<std::array<int16_t, 8>, 8> t{};
        for (int current = 0; current < 8; ++current) {
            for (int wanted = 0; wanted < 8; ++wanted) {
                const int steps = (wanted - current + 8) % 8;
                t[current][wanted] = static_cast<int16_t>(steps == 0 ? 0 : steps <= 4 ? 1 : -1);
            }
        }
        return t;
    }();

    float _speedMultiplier = 3.5f;           // units per second per unit of the heading vector
    bool HasHit = false;                     // no further detonation while set
    engine::Ref<engine::SceneObject> caster; // contacts with an object of its name are ignored
    std::shared_ptr<SpellProp> spellprop;
    engine::Ref<engine::Rigidbody> rgd;
    engine::Ref<NPC> target; // the homing target, once chosen

    // The flight step: the tile under it, then along the heading vector.
    void Update() override;
    void OnCollisionEnter(engine::Collision& collision) override;
    // The impact: the set's impact work, damage to what was hit, a hit effect, then DestroyProjectile.
    virtual void Detonate(engine::Collision& collision);
    // Frees the list entry and destroys the scene object at the end of the frame.
    virtual void DestroyProjectile();

    // Homing: every 0.1 s of game time one turn step towards the nearest creature within 5 units.
    void BeginHoming();
    // A puff every 0.5 s of game time where the projectile is.
    void BeginVapourTrail();

    // The compass heading from `from` to `to` (north 0, clockwise), or `current` when the bearing is not a number.
    static int WantedHeading(glm::vec3 from, glm::vec3 to, int current);
    // One homing decision: picks a target when there is none and turns one step towards it.
    void HomingStep();

private:
    engine::Routine Homing();
    engine::Routine VapourTrail();
};

} // namespace Hollowmark
