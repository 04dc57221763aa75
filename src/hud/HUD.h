#pragma once

#include "core/GKEBase.h"

namespace Hollowmark {

// Base of the HUD: the cursor images (not drawn yet).
class HUD : public GKEBase {};

} // namespace Hollowmark
