#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// An electric bolt: 8 electric damage, projectile item 21.
class SpellProp_ElectricBolt : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* SpellCaster) override;
};

} // namespace Hollowmark
