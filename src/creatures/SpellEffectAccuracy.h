#pragma once

#include "creatures/SpellEffect.h"

namespace Hollowmark {

// Better aim with a weapon; found in a slot, it shows an icon and runs out.
class SpellEffectAccuracy : public SpellEffect {};

} // namespace Hollowmark
