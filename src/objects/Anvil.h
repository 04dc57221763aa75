#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of the anvil; it acts as its base class until its own rules are written.
class Anvil : public object_base {};

} // namespace Hollowmark
