#pragma once

#include "creatures/SpellEffect.h"

namespace Hollowmark {

// More damage with a weapon; found in a slot, it shows an icon and runs out.
class SpellEffectDamage : public SpellEffect {};

} // namespace Hollowmark
