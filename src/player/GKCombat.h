#pragma once

#include "core/GKEBase.h"

#include "engine/core/Time.h"
#include "engine/scene/Ref.h"

#include <algorithm>

namespace Hollowmark {

class ObjectInteraction;

// The player's attack cycle as the pointer drives it: begin, charge, release. It charges at a fixed rate and
// strikes nothing yet.
class GKCombat : public GKEBase {
public:
    static inline GKCombat* instance = nullptr;

    bool AttackCharging = false;
    bool AttackExecuting = false;
    float Charge = 0.0f; // 0 to 100
    float chargeRate = 10.0f;
    engine::Ref<ObjectInteraction> currWeapon; // the wielded weapon, or none

    virtual void CombatBegin() {
        AttackCharging = true;
        Charge = 0.0f;
    }
    virtual void CombatCharging() { Charge = std::min(100.0f, Charge + chargeRate * engine::Time::deltaTime); }
    virtual void ReleaseAttack() {
        Charge = 0.0f;
        AttackCharging = false;
    }

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) {
            instance = nullptr;
        }
    }
};

} // namespace Hollowmark
