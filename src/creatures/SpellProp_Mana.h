#pragma once

#include "creatures/SpellProp.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Hollowmark {

// The mana a mana spell restores, drawn from the range of its effect id.
class SpellProp_Mana : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* casterObject) override {
        SpellProp::init(effectId, casterObject);
        const auto in = [effectId](int lo, int hi) { return effectId >= lo && effectId <= hi; };
        if (in(160, 163) || in(168, 171)) {
            BaseDamage = static_cast<int16_t>(engine::Random::Range(30, 50));
        } else if (in(164, 167) || effectId == 307) {
            BaseDamage = static_cast<int16_t>(engine::Random::Range(5, 10));
        } else if (in(172, 175)) {
            BaseDamage = static_cast<int16_t>(engine::Random::Range(3, 70));
        } else if (effectId == 308) {
            BaseDamage = static_cast<int16_t>(engine::Random::Range(20, 50));
        } else {
            engine::Log("Default values used in mana spell");
            BaseDamage = 20;
        }
    }
};

} // namespace Hollowmark
