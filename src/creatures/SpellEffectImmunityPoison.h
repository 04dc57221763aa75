#pragma once

#include "creatures/SpellEffect.h"

namespace Hollowmark {

// The effect of immunity to poison on the player; its start and end rules are not written yet.
class SpellEffectImmunityPoison : public SpellEffect {};

} // namespace Hollowmark
