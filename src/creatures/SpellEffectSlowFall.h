#pragma once

#include "creatures/SpellEffect.h"

namespace Hollowmark {

// The player floats down slowly.
class SpellEffectSlowFall : public SpellEffect {
public:
    void ApplyEffect() override;
    void Update() override;

protected:
    void Undo() override;
};

} // namespace Hollowmark
