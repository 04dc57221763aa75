#pragma once

#include "creatures/SpellEffect.h"

namespace Hollowmark {

// A curse, on the player or (isNPC) a creature.
class SpellEffectCurse : public SpellEffect {
public:
    bool isNPC = false;
};

} // namespace Hollowmark
