#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// The poison a spell deals in total and the ticks it is spread over, by effect id.
class SpellProp_Poison : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* casterObject) override {
        SpellProp::init(effectId, casterObject);
        impactFrameStart = 40;
        impactFrameEnd = 44;
        damagetype = DamageTypes::poison;
        switch (effectId) {
        case 116:
            BaseDamage = 50;
            counter = 5;
            break;
        case 491:
            BaseDamage = 40;
            counter = 5;
            break;
        case 277:
            BaseDamage = 100;
            counter = 6;
            break;
        default:
            break;
        }
    }
};

} // namespace Hollowmark
