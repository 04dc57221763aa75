#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// Mana restored: a random amount in the range of the effect's row.
class SpellProp_Mana : public SpellProp {
public:
    void init(int effectId, engine::SceneObject* SpellCaster) override;
};

} // namespace Hollowmark
