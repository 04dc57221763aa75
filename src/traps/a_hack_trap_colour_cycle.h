#pragma once

#include "traps/a_hack_trap.h"

namespace Hollowmark {

// A scripted trap whose own effect is not written yet; firing never removes it.
class a_hack_trap_colour_cycle : public a_hack_trap {
public:
    void PostActivate(object_base*) override {}
};

} // namespace Hollowmark
