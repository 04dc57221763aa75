#pragma once

#include "objects/enchantment_base.h"

namespace Hollowmark {

// Behaviour of magic scrolls; it acts as its base class until its own rules are written.
class MagicScroll : public enchantment_base {};

} // namespace Hollowmark
