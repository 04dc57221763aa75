#pragma once

#include "traps/a_hack_trap.h"

namespace Hollowmark {

// A scripted trap; it acts as its base class until its own rules are written.
class a_hack_trap_scintpuzzlereset : public a_hack_trap {};

} // namespace Hollowmark
