#pragma once

#include "creatures/SpellEffect.h"

namespace Hollowmark {

// The player resists blows at a level.
class SpellEffectResistance : public SpellEffect {
public:
    void ApplyEffect() override;
    void Update() override;

protected:
    void Undo() override;
};

} // namespace Hollowmark
