#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of traps and triggers; it has no rules of its own yet and acts as its base class.
class traptrigger_base : public object_base {};

} // namespace Hollowmark
