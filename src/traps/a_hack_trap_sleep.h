#pragma once

#include "traps/a_hack_trap.h"

namespace Hollowmark {

// The player sleeps.
class a_hack_trap_sleep : public a_hack_trap {
public:
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
};

} // namespace Hollowmark
