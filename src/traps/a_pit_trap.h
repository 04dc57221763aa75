#pragma once

#include "traps/trap_base.h"

namespace Hollowmark {

// Opens the target tile's pit (floor height 0, texture quality) or, when open, closes it (height zpos / 4,
// texture owner).
class a_pit_trap : public trap_base {
public:
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
};

} // namespace Hollowmark
