#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// Luck for 5 ticks.
class SpellProp_Luck : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* SpellCaster) override;
};

} // namespace Hollowmark
