#pragma once

#include "hud/GuiBase.h"

namespace Hollowmark {

// The chain pull that turns the side panels over; it does not turn them yet.
class chains : public GuiBase {
public:
    // The side panel in front (0 inventory, 1 statistics, 2 rune bag), or the last other HUD mode.
    static int ActiveControl;
};

} // namespace Hollowmark
