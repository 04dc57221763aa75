#pragma once

#include "traps/a_variable_trap.h"

namespace Hollowmark {

// A trap kind; it acts as its base class until its own rules are written.
class a_check_variable_trap : public a_variable_trap {};

} // namespace Hollowmark
