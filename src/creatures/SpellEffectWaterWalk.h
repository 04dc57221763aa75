#pragma once

#include "creatures/SpellEffect.h"

namespace Hollowmark {

// The player walks on water.
class SpellEffectWaterWalk : public SpellEffect {
public:
    void ApplyEffect() override;
    void Update() override;

protected:
    void Undo() override;
};

} // namespace Hollowmark
