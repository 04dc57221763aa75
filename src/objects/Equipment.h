#pragma once

#include "objects/object_base.h"

#include <cstdint>
#include <string>

namespace Hollowmark {

// Behaviour base of everything the player wears or wields: condition words, wear, protection, the anvil's
// repair dialogue, identification of an enchantment on look and the enchantment's name.
class Equipment : public object_base {
public:
    int EquipIconIndex = 0;         // the paper-doll image
    std::string DisplayEnchantment; // the enchantment's name

    void Start() override;
    bool LookAt() override;
    bool ActivateByObject(ObjectInteraction* ObjectUsed) override;
    bool use() override;
    std::string ContextMenuDesc(int item_id) override;

    virtual int GetActualSpellIndex();
    // The paper-doll image follows the condition.
    virtual void UpdateQuality();
    virtual std::string GetEquipmentConditionString();
    // Wear from combat: the item is damaged, or destroyed at quality 0.
    virtual void SelfDamage(int16_t damage);
    virtual int16_t Protection();
    virtual int16_t getDurability();

    // The block 6 name of the spell index, "NONE" when it has none.
    void SetDisplayEnchantment();
    // The typed answer to the repair question: an answer starting with "y" or "Y" tries the repair.
    virtual void OnSubmitPickup(const std::string& answer);
    // From the link: 3 to 10 for links 464 to 471, and 0 to 7 for links 472 to 479; else 0.
    int16_t ProtectionBonus();
    int16_t DurabilityBonus();

    // The message lines of the game's strings, shared by the equipment classes.
    static std::string Str(int block, int number);
    static void AddMessage(const std::string& text);
    // GK1's items that never wear and always show the best condition word.
    static bool IsUnwearing(int item_id);
    // The condition band of a quality: 0 for 1 to 15, 1 for 16 to 30, 2 for 31 to 45, 3 for anything else.
    static int QualityBand(int quality);
    // The player's Repair skill (0 without a player).
    static int RepairSkill();

protected:
    // The name of the object, with the condition word, and " of " + the enchantment.
    std::string FullDescription();
};

} // namespace Hollowmark
