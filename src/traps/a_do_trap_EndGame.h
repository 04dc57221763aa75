#pragma once

#include "traps/a_hack_trap.h"

namespace Hollowmark {

// A scripted trap; it acts as its base class until its own rules are written.
class a_do_trap_EndGame : public a_hack_trap {};

} // namespace Hollowmark
