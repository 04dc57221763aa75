#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of the anvil; it has no rules of its own yet and acts as its base class.
class Anvil : public object_base {};

} // namespace Hollowmark
