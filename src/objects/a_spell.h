#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of spell objects that wands and potions cast from; it acts as its base class until its own rules are
// written.
class a_spell : public object_base {};

} // namespace Hollowmark
