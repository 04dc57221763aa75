#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// Healing: a random amount in the range of the effect's row.
class SpellProp_Heal : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* SpellCaster) override;
};

} // namespace Hollowmark
