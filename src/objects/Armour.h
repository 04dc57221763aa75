#pragma once

#include "objects/Equipment.h"

namespace Hollowmark {

// Behaviour of armour; it has no rules of its own yet and acts as its base class.
class Armour : public Equipment {};

} // namespace Hollowmark
