#pragma once

#include "creatures/SpellEffectImmunity.h"

namespace Hollowmark {

// Poison immunity: on the player's object it makes the player immune to poison.
class SpellEffectImmunityPoison : public SpellEffectImmunity {};

} // namespace Hollowmark
