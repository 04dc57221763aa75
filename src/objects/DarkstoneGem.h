#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of small darkstone gems; it acts as its base class until its own rules are written.
class DarkstoneGem : public object_base {};

} // namespace Hollowmark
