#pragma once

#include "objects/Food.h"

namespace Hollowmark {

// Behaviour of drinks; it has no rules of its own yet and acts as its base class.
class Drink : public Food {};

} // namespace Hollowmark
