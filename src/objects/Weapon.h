#pragma once

#include "objects/Equipment.h"

namespace Hollowmark {

// Behaviour of weapons; it has no rules of its own yet and acts as its base class.
class Weapon : public Equipment {};

} // namespace Hollowmark
