#pragma once

#include "traps/trap_base.h"

namespace Hollowmark {

// A trap kind; it has no rules of its own yet and acts as its base class.
class a_special_effect_trap : public trap_base {};

} // namespace Hollowmark
