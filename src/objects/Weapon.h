#pragma once

#include "objects/Equipment.h"

namespace Hollowmark {

// Behaviour of weapons: in the weapon hand it is the player's current weapon, and using it there switches
// between attack and use mode.
class Weapon : public Equipment {
public:
    bool use() override;
    bool EquipEvent(int16_t slotNo) override;
    bool UnEquipEvent(int16_t slotNo) override;

    // Paper-doll slot 7 for a right-handed player, 8 for a left-handed one (the shield hand is the other).
    static int WeaponHand();
    static int ShieldHand();
};

} // namespace Hollowmark
