#pragma once

#include "objects/Weapon.h"

namespace Hollowmark {

// Behaviour of missile weapons; it acts as its base class until its own rules are written.
class WeaponRanged : public Weapon {};

} // namespace Hollowmark
