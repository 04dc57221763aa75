#pragma once

#include "hud/HudAnimation.h"

namespace Hollowmark {

// The small in-view picture over the 3D view (deaths, graves, the volcano window, flashes).
class CutsceneAnimation : public HudAnimation {};

} // namespace Hollowmark
