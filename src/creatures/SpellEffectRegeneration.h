#pragma once

#include "creatures/SpellEffect.h"

#include <cstdint>

namespace Hollowmark {

// Regains Value spread evenly over the ticks of the effect.
class SpellEffectRegeneration : public SpellEffect {
public:
    int32_t DOT = 0;

    void ApplyEffect() override;
};

} // namespace Hollowmark
