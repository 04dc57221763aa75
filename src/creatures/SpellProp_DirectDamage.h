#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// The damage of a spell that strikes its target at once: smite undead deals 100.
class SpellProp_DirectDamage : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* casterObject) override {
        SpellProp::init(effectId, casterObject);
        if (effectId == 114 || effectId == 281) {
            BaseDamage = 100;
        }
    }
};

} // namespace Hollowmark
