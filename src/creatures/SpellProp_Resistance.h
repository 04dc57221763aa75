#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// Resistance to damage: a level and a duration by effect.
class SpellProp_Resistance : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* SpellCaster) override;
};

} // namespace Hollowmark
