#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of enchanted items; it acts as its base class until its own rules are written.
class enchantment_base : public object_base {};

} // namespace Hollowmark
