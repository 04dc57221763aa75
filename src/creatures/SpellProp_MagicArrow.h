#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// Parameters of a magic arrow spell; they act as the base until their values are written.
class SpellProp_MagicArrow : public SpellProp {};

} // namespace Hollowmark
