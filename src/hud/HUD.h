#pragma once

#include "core/GKEBase.h"

namespace Hollowmark {

// Base of the HUD: the cursor images, which arrive with the UI and image layers.
class HUD : public GKEBase {};

} // namespace Hollowmark
