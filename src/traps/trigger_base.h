#pragma once

#include "traps/traptrigger_base.h"

namespace Hollowmark {

// Behaviour of triggers; it has no rules of its own yet and acts as its base class.
class trigger_base : public traptrigger_base {};

} // namespace Hollowmark
