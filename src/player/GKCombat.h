#pragma once

#include "core/GKEBase.h"

#include "engine/scene/Ref.h"

namespace Hollowmark {

class ObjectInteraction;

// The player's attack cycle as the HUD reads it (charge and its state); it charges and strikes nothing yet.
class GKCombat : public GKEBase {
public:
    static inline GKCombat* instance = nullptr;

    bool AttackCharging = false;
    bool AttackExecuting = false;
    float Charge = 0.0f; // 0 to 100
    engine::Ref<ObjectInteraction> currWeapon; // the wielded weapon, or none

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) {
            instance = nullptr;
        }
    }
};

} // namespace Hollowmark
