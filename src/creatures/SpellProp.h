#pragma once

#include "core/GKClass.h"

#include "engine/scene/Ref.h"

#include <cstdint>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace Hollowmark {

class ObjectInteraction;

// The numbers of one cast of one spell: damage or strength, duration, how many projectiles fly and how widely
// they scatter, the projectile's item and hit-effect frames, homing and trail, the damage type and the caster.
// A cast routine makes the set of its spell's kind, calls init with the spell-effect id and reads what it needs;
// a projectile or a ward keeps the set to act with at impact.
class SpellProp : public GKClass {
public:
    enum class DamageTypes : int32_t {
        fire = 0,
        acid = 1,
        magic = 2,
        physcial = 3,
        electric = 4,
        poison = 5,
        aid = 6,
        psychic = 7,
        holy = 8,
        light = 9,
        protection = 10,
        mobility = 11
    };

    bool CastRaySource = false; // the player's aiming ray goes through the middle of the view, not the pointer
    int16_t BaseDamage = 0;     // damage, or the strength of the effect
    int16_t counter = 0;        // duration of the timed effect in ticks
    int32_t DOT = 0;            // nothing reads it
    int32_t noOfCasts = 1;      // projectiles per cast
    float spread = 0.0f;        // largest deviation of a projectile: atan(spread / 10)
    float Force = 0.0f;         // nothing reads it
    int32_t ProjectileItemId = 0;
    int32_t impactFrameStart = 0; // hit-effect frames where the spell lands on scenery, or on the target
    int32_t impactFrameEnd = 0;
    bool homing = false;   // the projectile homes in on creatures
    bool hasTrail = false; // the projectile leaves a trail of puffs
    bool silent = false;   // the cast plays no sound
    engine::Ref<engine::SceneObject> caster;
    DamageTypes damagetype = DamageTypes::magic;

    virtual ~SpellProp() = default;
    // Fills the set for the spell-effect id; the base stores the caster. Called again, it overwrites only the
    // fields its kind sets.
    virtual void init(int effectId, engine::SceneObject* SpellCaster);
    // Where the spell lands: the transform of the projectile, or of what stepped on a ward.
    virtual void onImpact(engine::Transform& tf);
    virtual void onHit(ObjectInteraction& objInt);
    virtual void onHitPlayer();
};

} // namespace Hollowmark
