#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// Parameters of a homing dart spell; they act as the base until their values are written.
class SpellProp_Homing : public SpellProp {};

} // namespace Hollowmark
