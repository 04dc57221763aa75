#pragma once

#include "objects/Equipment.h"

namespace Hollowmark {

// Behaviour of weapons; it acts as its base class until its own rules are written.
class Weapon : public Equipment {};

} // namespace Hollowmark
