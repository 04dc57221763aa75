#pragma once

#include "traps/a_hack_trap.h"

namespace Hollowmark {

// Plays the end-game cutscene full screen.
class a_do_trap_EndGame : public a_hack_trap_tested {
public:
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
};

} // namespace Hollowmark
