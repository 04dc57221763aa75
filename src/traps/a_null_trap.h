#pragma once

#include "traps/trap_base.h"

namespace Hollowmark {

// A trap without an effect: it only passes on. GK2's check traps keep their else branch at its next.
class a_null_trap : public trap_base {
public:
    void ExecuteTrap(object_base*, int, int, int) override {}
};

} // namespace Hollowmark
