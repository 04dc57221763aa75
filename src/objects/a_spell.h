#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of spell objects that wands and potions cast from; it has no rules of its own yet and acts as its
// base class.
class a_spell : public object_base {};

} // namespace Hollowmark
