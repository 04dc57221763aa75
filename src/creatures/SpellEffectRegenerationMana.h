#pragma once

#include "creatures/SpellEffectRegeneration.h"

namespace Hollowmark {

// Regains mana at every tick.
class SpellEffectRegenerationMana : public SpellEffectRegeneration {
public:
    void EffectOverTime() override;
};

} // namespace Hollowmark
