#pragma once

#include "traps/a_hack_trap.h"

namespace Hollowmark {

// Raises or lowers the force field that stands on the trap's tile.
class a_hack_trap_forcefield : public a_hack_trap_tested {
public:
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
};

} // namespace Hollowmark
