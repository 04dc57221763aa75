#pragma once

#include "traps/trap_base.h"

namespace Hollowmark {

// A trap kind without an effect of its own: fired, it only logs.
class a_combination_trap : public trap_base {};

} // namespace Hollowmark
