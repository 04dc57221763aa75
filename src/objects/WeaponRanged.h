#pragma once

#include "objects/Weapon.h"

namespace Hollowmark {

// Behaviour of missile weapons; it has no rules of its own yet and acts as its base class.
class WeaponRanged : public Weapon {};

} // namespace Hollowmark
