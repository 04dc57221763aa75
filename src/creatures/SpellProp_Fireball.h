#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// Parameters of a fireball spell; they act as the base until their values are written.
class SpellProp_Fireball : public SpellProp {};

} // namespace Hollowmark
