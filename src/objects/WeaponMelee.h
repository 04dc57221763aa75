#pragma once

#include "objects/Weapon.h"

namespace Hollowmark {

// Behaviour of melee weapons; it has no rules of its own yet and acts as its base class.
class WeaponMelee : public Weapon {};

} // namespace Hollowmark
