#pragma once

#include "traps/a_hack_trap.h"

namespace Hollowmark {

// A scripted trap whose own effect is not written yet; it follows the family's firing rules and only logs.
class a_hack_trap_vendingsign : public a_hack_trap_tested {};

} // namespace Hollowmark
