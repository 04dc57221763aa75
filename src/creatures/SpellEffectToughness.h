#pragma once

#include "creatures/SpellEffect.h"

namespace Hollowmark {

// Toughness; found in a slot, it shows an icon and runs out.
class SpellEffectToughness : public SpellEffect {};

} // namespace Hollowmark
