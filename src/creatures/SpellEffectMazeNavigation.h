#pragma once

#include "creatures/SpellEffect.h"

namespace Hollowmark {

// The maze walls of the level show in yellow.
class SpellEffectMazeNavigation : public SpellEffect {
public:
    void ApplyEffect() override;

protected:
    void Undo() override;
};

} // namespace Hollowmark
