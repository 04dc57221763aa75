#pragma once

#include "traps/traptrigger_base.h"

namespace Hollowmark {

// Behaviour of traps; it acts as its base class until its own rules are written.
class trap_base : public traptrigger_base {};

} // namespace Hollowmark
