#pragma once

#include "creatures/SpellProp.h"

#include "engine/core/Log.h"

namespace Hollowmark {

// Duration of a resistance against one kind of harm.
class SpellProp_ResistanceAgainstType : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* casterObject) override {
        SpellProp::init(effectId, casterObject);
        switch (effectId) {
        case 53:
        case 54:
        case 55:
        case 278:
        case 283:
        case 284:
        case 287:
        case 393:
        case 394:
        case 395:
            counter = 5;
            break;
        default:
            engine::Log("Default values used in resistance spell");
            counter = 1;
        }
    }
};

} // namespace Hollowmark
