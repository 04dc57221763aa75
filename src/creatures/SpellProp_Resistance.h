#pragma once

#include "creatures/SpellProp.h"

#include "engine/core/Log.h"

namespace Hollowmark {

// Duration and level of a resistance spell by effect id.
class SpellProp_Resistance : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* casterObject) override {
        SpellProp::init(effectId, casterObject);
        switch (effectId) {
        case 34:
        case 257:
        case 399:
            counter = 3;
            BaseDamage = 1;
            break;
        case 35:
        case 273:
        case 400:
            counter = 4;
            BaseDamage = 2;
            break;
        case 37:
        case 298:
        case 402:
            counter = 5;
            BaseDamage = 3;
            break;
        default:
            engine::Log("Default values used in resistance spell");
            counter = 3;
            BaseDamage = 1;
        }
    }
};

} // namespace Hollowmark
