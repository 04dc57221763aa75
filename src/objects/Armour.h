#pragma once

#include "objects/Equipment.h"

#include "engine/scene/Ref.h"

namespace Hollowmark {

class SpellEffect;

// Behaviour of armour: protection and durability from the armour table, the paper-doll image by condition and the
// player's gender, and the permanent spell effect of enchanted armour while it is worn.
class Armour : public Equipment {
public:
    engine::Ref<SpellEffect> SpellEffectApplied; // the effect cast while worn, or none

    bool EquipEvent(int16_t slotNo) override;
    bool UnEquipEvent(int16_t slotNo) override;
    std::shared_ptr<engine::Sprite> GetEquipDisplay() override;
    int repairEstimate() override;
    int GetActualSpellIndex() override;
    void UpdateQuality() override;
    int16_t Protection() override;
    int16_t getDurability() override;
    // An effect still applied ends with the behaviour (armour destroyed by wear while worn).
    void OnDestroy() override;

    // The armour table's protection and durability of this item (0 without a table or outside it).
    int TableProtection() const;
    int TableDurability() const;
};

} // namespace Hollowmark
