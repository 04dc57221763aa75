#pragma once

#include "creatures/SpellEffect.h"

#include <cstdint>

namespace Hollowmark {

// The player is harder to notice.
class SpellEffectStealth : public SpellEffect {
public:
    int32_t StealthLevel = 0;

    void ApplyEffect() override;
    void Update() override;

protected:
    void Undo() override;
};

} // namespace Hollowmark
