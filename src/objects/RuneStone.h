#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of rune stones; it has no rules of its own yet and acts as its base class.
class RuneStone : public object_base {};

} // namespace Hollowmark
