#pragma once

#include "creatures/SpellProp.h"

#include "engine/core/Log.h"

#include <cstdint>

namespace Hollowmark {

// Duration and level of a stealth spell by effect id.
class SpellProp_Stealth : public SpellProp {
public:
    int32_t StealthLevel = 0;

    void init(int effectId, engine::SceneObject* casterObject) override {
        SpellProp::init(effectId, casterObject);
        switch (effectId) {
        case 50:
        case 260:
        case 390:
            counter = 2;
            StealthLevel = 5;
            break;
        case 51:
        case 269:
        case 391:
            counter = 3;
            StealthLevel = 15;
            break;
        case 52:
        case 295:
        case 392:
            counter = 5;
            StealthLevel = 30;
            break;
        default:
            engine::Log("Default values used in stealth spell");
            counter = 5;
            StealthLevel = 30;
        }
    }
};

} // namespace Hollowmark
