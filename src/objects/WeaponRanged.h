#pragma once

#include "objects/Weapon.h"

namespace Hollowmark {

// Behaviour of missile weapons: the ammunition it shoots and the damage of a shot, from the launcher table.
class WeaponRanged : public Weapon {
public:
    int AmmoType();
    int Damage();
};

} // namespace Hollowmark
