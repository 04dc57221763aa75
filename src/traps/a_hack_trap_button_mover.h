#pragma once

#include "traps/a_hack_trap.h"

namespace Hollowmark {

// Moves two of the five wall buttons at list indices 950 to 954 up or down, chosen by the firing object's owner.
class a_hack_trap_button_mover : public a_hack_trap_tested {
public:
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
    void MoveButton(int index);
};

} // namespace Hollowmark
