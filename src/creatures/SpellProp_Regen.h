#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// Regeneration gives 20 over 3 ticks.
class SpellProp_Regen : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* casterObject) override {
        (void)casterObject;
        (void)effectId;
        BaseDamage = 20;
        counter = 3;
    }
};

} // namespace Hollowmark
