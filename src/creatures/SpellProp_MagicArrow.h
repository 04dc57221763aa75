#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// A magic arrow: 3 magic damage, projectile item 23.
class SpellProp_MagicArrow : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* SpellCaster) override;
};

} // namespace Hollowmark
