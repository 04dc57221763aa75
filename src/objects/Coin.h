#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of coins; it acts as its base class until its own rules are written.
class Coin : public object_base {};

} // namespace Hollowmark
