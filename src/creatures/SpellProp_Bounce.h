#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// Bouncing off what one runs into, for 3 ticks.
class SpellProp_Bounce : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* SpellCaster) override;
};

} // namespace Hollowmark
