#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// Stealth of a level and a duration by effect.
class SpellProp_Stealth : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* SpellCaster) override;

    int32_t StealthLevel = 0;
};

} // namespace Hollowmark
