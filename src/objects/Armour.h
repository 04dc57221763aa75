#pragma once

#include "objects/Equipment.h"

namespace Hollowmark {

// Behaviour of armour; it acts as its base class until its own rules are written.
class Armour : public Equipment {};

} // namespace Hollowmark
