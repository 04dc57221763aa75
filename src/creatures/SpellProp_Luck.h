#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// Luck lasts 5 ticks.
class SpellProp_Luck : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* casterObject) override {
        (void)casterObject;
        (void)effectId;
        counter = 5;
    }
};

} // namespace Hollowmark
