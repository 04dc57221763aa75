#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// A curse of 10 ticks.
class SpellProp_Curse : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* SpellCaster) override;
};

} // namespace Hollowmark
