#pragma once

#include "traps/traptrigger_base.h"

namespace Hollowmark {

// Behaviour of triggers; it acts as its base class until its own rules are written.
class trigger_base : public traptrigger_base {};

} // namespace Hollowmark
