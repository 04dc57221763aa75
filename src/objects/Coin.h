#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of coins; it has no rules of its own yet and acts as its base class.
class Coin : public object_base {};

} // namespace Hollowmark
