#pragma once

#include "creatures/SpellProp.h"

#include "engine/core/Log.h"

namespace Hollowmark {

// Duration and speed of a movement spell by effect id.
class SpellProp_Movement : public SpellProp {
public:
    float Speed = 0.0f;

    void init(int effectId, engine::SceneObject* casterObject) override {
        SpellProp::init(effectId, casterObject);
        if (GKClass::_RES == GKClass::GAME_GK2) {
            engine::Log("Unimplemented spell prop for Gk2");
        }
        switch (effectId) {
        case 17:
        case 261:
        case 384:
            counter = 4;
            break;
        case 18:
        case 263:
        case 385:
            counter = 2;
            break;
        case 19:
        case 276:
        case 386:
            counter = 3;
            Speed = 1.0f;
            break;
        case 20:
        case 274:
        case 387:
            counter = 4;
            break;
        case 21:
        case 292:
        case 388:
            counter = 4;
            Speed = 2.0f;
            break;
        case 176:
        case 268:
        case 397:
            counter = 6;
            Speed = 1.2f;
            break;
        default:
            engine::Log("Default values used in speed spell");
            counter = 6;
            Speed = 1.2f;
        }
    }
};

} // namespace Hollowmark
