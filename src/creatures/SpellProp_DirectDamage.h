#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// Damage dealt at once, without a projectile.
class SpellProp_DirectDamage : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* SpellCaster) override;
};

} // namespace Hollowmark
