#pragma once

#include "objects/Weapon.h"

#include <cstdint>

namespace engine {
class SceneObject;
}

namespace Hollowmark {

// Behaviour of melee weapons: the weapon table's row of its item id, its condition icon, the bonuses of its
// enchantment and the spell it casts on what it hits.
class WeaponMelee : public Weapon {
public:
    int16_t GetSlash() const;
    int16_t GetBash() const;
    int16_t GetStab() const;
    int16_t GetMinCharge() const;
    int16_t GetMaxCharge() const;
    int GetSkill() const;
    int GetWeaponSpeed() const;
    // Bare hands: row 15 of the weapon table.
    static int16_t getMeleeSlash();
    static int16_t getMeleeBash();
    static int16_t getMeleeStab();
    static int16_t GetMeleeMinCharge();
    static int16_t GetMeleeMaxCharge();
    static int GetMeleeWeaponSpeed();

    int16_t getDurability() override;
    int repairEstimate() override;
    void UpdateQuality() override;
    bool LookAt() override;
    int16_t DamageBonus();
    int16_t AccuracyBonus();
    virtual void onHit(engine::SceneObject* target);

    // The condition icon of a quality.
    static int IconOfQuality(int quality);
};

} // namespace Hollowmark
