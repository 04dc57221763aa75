#pragma once

#include "creatures/SpellProp.h"

namespace Hollowmark {

// Parameters of a acid spell; they act as the base until their values are written.
class SpellProp_Acid : public SpellProp {};

} // namespace Hollowmark
