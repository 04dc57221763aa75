#pragma once

#include "traps/a_variable_trap.h"

namespace Hollowmark {

// A trap kind; it has no rules of its own yet and acts as its base class.
class a_set_variable_trap : public a_variable_trap {};

} // namespace Hollowmark
