#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// A curse lasts 10 ticks.
class SpellProp_Curse : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* casterObject) override {
        SpellProp::init(effectId, casterObject);
        impactFrameStart = 40;
        impactFrameEnd = 44;
        (void)effectId;
        counter = 10;
    }
};

} // namespace Hollowmark
