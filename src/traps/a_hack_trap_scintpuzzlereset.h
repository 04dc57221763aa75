#pragma once

#include "traps/a_hack_trap.h"

namespace Hollowmark {

// Clears the quest bit variable numbered by the trap's zpos.
class a_hack_trap_scintpuzzlereset : public a_hack_trap_tested {
public:
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
};

} // namespace Hollowmark
