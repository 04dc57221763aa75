#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of rune stones; it acts as its base class until its own rules are written.
class RuneStone : public object_base {};

} // namespace Hollowmark
