#pragma once

#include "objects/Weapon.h"

namespace Hollowmark {

// Behaviour of melee weapons; it acts as its base class until its own rules are written.
class WeaponMelee : public Weapon {};

} // namespace Hollowmark
