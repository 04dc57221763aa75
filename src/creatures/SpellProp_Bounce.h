#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// Bouncing lasts 3 ticks.
class SpellProp_Bounce : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* casterObject) override {
        (void)casterObject;
        (void)effectId;
        counter = 3;
    }
};

} // namespace Hollowmark
