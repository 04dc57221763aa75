#pragma once

#include "creatures/SpellEffect.h"

namespace Hollowmark {

// Base of the immunities, whose presence on the player is what the player's tests look for.
class SpellEffectImmunity : public SpellEffect {};

} // namespace Hollowmark
