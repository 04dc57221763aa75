#pragma once

#include "traps/trap_base.h"

namespace Hollowmark {

// A trap kind; it acts as its base class until its own rules are written.
class a_text_string_trap : public trap_base {};

} // namespace Hollowmark
