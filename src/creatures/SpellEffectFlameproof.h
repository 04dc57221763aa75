#pragma once

#include "creatures/SpellEffectImmunity.h"

namespace Hollowmark {

// Fire-proofing: on the player's object it makes the player fire-proof.
class SpellEffectFlameproof : public SpellEffectImmunity {};

} // namespace Hollowmark
