#pragma once

#include "core/GKClass.h"

#include "engine/scene/Ref.h"

#include <cstdint>

namespace engine {
class SceneObject;
}

namespace Hollowmark {

// The parameters of a spell in flight. Its damage and flight values are still to be written; the object
// factory sets up projectiles with it already.
class SpellProp : public GKClass {
public:
    enum class DamageTypes : int32_t { fire = 0, acid = 1, magic = 2, physcial = 3, electric = 4, poison = 5 };

    int16_t BaseDamage = 0;                           // damage, or the strength of an effect
    int16_t counter = 0;                              // ticks of a timed effect
    int32_t impactFrameStart = 0, impactFrameEnd = 0; // frames of the hit effect on the target
    DamageTypes damagetype = DamageTypes::fire;
    engine::Ref<engine::SceneObject> caster;
    bool homing = false;   // the projectile seeks its target
    bool hasTrail = false; // the projectile leaves a vapour trail

    virtual ~SpellProp() = default;
    virtual void init(int /*effectId*/, engine::SceneObject* casterObject) { caster = casterObject; }
};

} // namespace Hollowmark
