#pragma once

#include "creatures/SpellEffect.h"

namespace Hollowmark {

// The player bounces off what they land on.
class SpellEffectBounce : public SpellEffect {
public:
    void ApplyEffect() override;
    void Update() override;

protected:
    void Undo() override;
};

} // namespace Hollowmark
