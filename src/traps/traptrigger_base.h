#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of traps and triggers; it acts as its base class until its own rules are written.
class traptrigger_base : public object_base {};

} // namespace Hollowmark
