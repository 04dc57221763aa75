#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// A spell object that wands and potions cast from; it has no operations of its own.
class a_spell : public object_base {};

} // namespace Hollowmark
