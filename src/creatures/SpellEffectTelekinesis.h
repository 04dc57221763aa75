#pragma once

#include "creatures/SpellEffect.h"

namespace Hollowmark {

// The player reaches objects from afar.
class SpellEffectTelekinesis : public SpellEffect {
public:
    void ApplyEffect() override;
    void Update() override;

protected:
    void Undo() override;
};

} // namespace Hollowmark
