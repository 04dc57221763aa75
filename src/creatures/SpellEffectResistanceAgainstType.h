#pragma once

#include "creatures/SpellEffectResistance.h"

namespace Hollowmark {

// Resistance against one kind of harm (missiles, magic).
class SpellEffectResistanceAgainstType : public SpellEffectResistance {};

} // namespace Hollowmark
