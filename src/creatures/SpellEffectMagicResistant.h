#pragma once

#include "creatures/SpellEffect.h"

namespace Hollowmark {

// The effect of magic resistance on the player; its start and end rules are not written yet.
class SpellEffectMagicResistant : public SpellEffect {};

} // namespace Hollowmark
