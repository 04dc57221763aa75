#pragma once

#include "hud/GuiBase.h"

namespace Hollowmark {

// The dragons beside the message scroll. MoveScroll is where their heads turn to the scroll; they do not turn yet.
class Dragons : public GuiBase {
public:
    static void MoveScroll() {}
};

} // namespace Hollowmark
