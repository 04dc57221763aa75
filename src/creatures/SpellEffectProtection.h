#pragma once

#include "creatures/SpellEffect.h"

namespace Hollowmark {

// Protection from blows; found in a slot, it shows an icon and runs out.
class SpellEffectProtection : public SpellEffect {};

} // namespace Hollowmark
