#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// Regeneration of 20 over 3 ticks.
class SpellProp_Regen : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* SpellCaster) override;
};

} // namespace Hollowmark
