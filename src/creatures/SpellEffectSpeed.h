#pragma once

#include "creatures/SpellEffect.h"

namespace Hollowmark {

// The player moves faster.
class SpellEffectSpeed : public SpellEffect {
public:
    float speedMultiplier = 1.0f;

    void ApplyEffect() override;
    void Update() override;

protected:
    void Undo() override;
};

} // namespace Hollowmark
