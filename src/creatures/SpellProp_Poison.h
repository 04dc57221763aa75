#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// Poison: a total and a duration by effect.
class SpellProp_Poison : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* SpellCaster) override;
};

} // namespace Hollowmark
