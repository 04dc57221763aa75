#pragma once

#include "creatures/SpellProp.h"

#include "engine/core/Log.h"

namespace Hollowmark {

// Duration of a spell on the mind by effect id.
class SpellProp_Mind : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* casterObject) override {
        SpellProp::init(effectId, casterObject);
        impactFrameStart = 40;
        impactFrameEnd = 44;
        switch (effectId) {
        case 99:
        case 296:
            counter = 3;
            break;
        case 113:
        case 117:
        case 187:
        case 212:
        case 213:
        case 266:
        case 289:
        case 302:
        case 395:
            counter = 4;
            break;
        case 115:
        case 293:
            counter = 5;
            break;
        case 183:
        case 184:
        case 291:
        case 300:
        case 396:
        case 398:
            counter = 2;
            break;
        case 177:
        case 265:
            BaseDamage = 5;
            break;
        default:
            engine::Log("Default values used in mind spell");
            BaseDamage = 5;
            counter = 0;
        }
    }
};

} // namespace Hollowmark
