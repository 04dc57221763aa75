#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of small darkstone gems; it has no rules of its own yet and acts as its base class.
class DarkstoneGem : public object_base {};

} // namespace Hollowmark
