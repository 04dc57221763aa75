#pragma once

#include "traps/trap_base.h"

namespace Hollowmark {

// A trap without an effect: it only passes on.
class a_skill_trap : public trap_base {
public:
    void ExecuteTrap(object_base*, int, int, int) override {}
};

} // namespace Hollowmark
