#pragma once

#include "creatures/SpellEffect.h"

namespace Hollowmark {

// The effect of fire-proofing on the player; its start and end rules are not written yet.
class SpellEffectFlameproof : public SpellEffect {};

} // namespace Hollowmark
