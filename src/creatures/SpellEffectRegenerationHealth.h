#pragma once

#include "creatures/SpellEffectRegeneration.h"

namespace Hollowmark {

// Regains vitality at every tick.
class SpellEffectRegenerationHealth : public SpellEffectRegeneration {
public:
    void EffectOverTime() override;
};

} // namespace Hollowmark
