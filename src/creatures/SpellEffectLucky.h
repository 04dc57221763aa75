#pragma once

#include "creatures/SpellEffect.h"
#include "player/GKCharacter.h"

namespace Hollowmark {

// Luck or a curse on the player.
class SpellEffectLucky : public SpellEffect {
public:
    GKCharacter::LuckState NewState = GKCharacter::LuckState::Neutral;

    void ApplyEffect() override;

protected:
    void Undo() override;
};

} // namespace Hollowmark
