#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// An acid bolt: 3 acid damage, projectile item 22, silent.
class SpellProp_Acid : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* SpellCaster) override;
};

} // namespace Hollowmark
