#pragma once

#include "objects/enchantment_base.h"

namespace Hollowmark {

// Behaviour of magic scrolls; it has no rules of its own yet and acts as its base class.
class MagicScroll : public enchantment_base {};

} // namespace Hollowmark
