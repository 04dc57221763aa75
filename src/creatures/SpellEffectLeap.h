#pragma once

#include "creatures/SpellEffect.h"

namespace Hollowmark {

// The player jumps higher.
class SpellEffectLeap : public SpellEffect {
public:
    void ApplyEffect() override;
    void Update() override;

protected:
    void Undo() override;
};

} // namespace Hollowmark
