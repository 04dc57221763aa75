#pragma once

#include "objects/object_base.h"

#include <string>

namespace Hollowmark {

// Behaviour base of enchanted consumables: the enchantment's name, identification on look and casting the
// enchantment on use.
class enchantment_base : public object_base {
public:
    std::string DisplayEnchantment;
    int SpellIndex = 0; // set at start

    void Start() override;
    bool LookAt() override;
    bool use() override;
    float GetWeight() override;
    std::string ContextMenuDesc(int item_id) override;
    virtual int GetActualSpellIndex();

    // The block 6 name of the spell index, "NONE" when it has none.
    void SetDisplayEnchantment();

protected:
    // The player's spell book casts the enchantment (the player the caster, no target); the effect, or none.
    void CastOnPlayer(int castType);
};

} // namespace Hollowmark
