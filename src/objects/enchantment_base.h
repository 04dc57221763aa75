#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of enchanted items; it has no rules of its own yet and acts as its base class.
class enchantment_base : public object_base {};

} // namespace Hollowmark
