#pragma once

#include "objects/Food.h"

namespace Hollowmark {

// Behaviour of drinks; it acts as its base class until its own rules are written.
class Drink : public Food {};

} // namespace Hollowmark
