#pragma once

#include "core/GKEBase.h"

#include "engine/core/Routine.h"

#include <string>

namespace Hollowmark {

// Base of the player's attack cycle: the six steps the pointer input and the player's update drive. Each does
// nothing here; a game's cycle overrides them.
class Combat : public GKEBase {
public:
    float weaponRange = 1.0f; // reach of a melee blow
    bool AttackCharging = false;
    bool AttackExecuting = false;
    float Charge = 0.0f; // 0 to 100
    float chargeRate = 33.0f;

    virtual void PlayerCombatIdle() {}
    virtual void CombatBegin() {}
    virtual void CombatCharging() {}
    virtual void ExecuteRanged(float /*charge*/) {}
    virtual void ReleaseAttack() {}
    virtual engine::Routine ExecuteMelee(std::string /*StrikeType*/, float /*StrikeCharge*/) { co_return; }
};

} // namespace Hollowmark
