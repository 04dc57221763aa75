#pragma once

#include "creatures/SpellProp.h"

#include "engine/core/Log.h"

namespace Hollowmark {

// The strength of a light spell by effect id; its duration is 5 ticks.
class SpellProp_Light : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* casterObject) override {
        SpellProp::init(effectId, casterObject);
        counter = 5;
        switch (effectId) {
        case 0:
            BaseDamage = 1;
            break;
        case 1:
            BaseDamage = 2;
            break;
        case 2:
            BaseDamage = 3;
            break;
        case 3:
        case 256:
        case 401:
            BaseDamage = 4;
            break;
        case 4:
            BaseDamage = 5;
            break;
        case 6:
            BaseDamage = 6;
            break;
        case 7:
        case 290:
        case 404:
            BaseDamage = 7;
            break;
        case 5:
        case 270:
        case 403:
            BaseDamage = 12;
            break;
        default:
            BaseDamage = 12;
            engine::Log("Default values used in light spell");
        }
    }
};

} // namespace Hollowmark
