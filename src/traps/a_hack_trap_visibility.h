#pragma once

#include "traps/a_hack_trap.h"

namespace Hollowmark {

// Shows the object at its link again.
class a_hack_trap_visibility : public a_hack_trap {
public:
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
};

} // namespace Hollowmark
