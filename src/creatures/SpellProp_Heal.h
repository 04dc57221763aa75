#pragma once

#include "creatures/SpellProp.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Hollowmark {

// The vitality a healing spell restores, drawn from the range of its effect id.
class SpellProp_Heal : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* casterObject) override {
        SpellProp::init(effectId, casterObject);
        const bool gk2 = GKClass::_RES == GKClass::GAME_GK2;
        const auto in = [effectId](int lo, int hi) { return effectId >= lo && effectId <= hi; };
        if (in(64, 67) || (!gk2 && effectId == 264)) {
            BaseDamage = static_cast<int16_t>(engine::Random::Range(1, 10));
        } else if (in(68, 71) || effectId == (gk2 ? 281 : 275)) {
            BaseDamage = static_cast<int16_t>(engine::Random::Range(10, 20));
        } else if (in(72, 75)) {
            BaseDamage = static_cast<int16_t>(engine::Random::Range(30, 40));
        } else if (in(76, 79) || effectId == (gk2 ? 300 : 286)) {
            BaseDamage = static_cast<int16_t>(engine::Random::Range(50, 60));
        } else {
            engine::Log("Default values used in heal spell");
            BaseDamage = 20;
        }
    }
};

} // namespace Hollowmark
