#pragma once

#include "objects/object_base.h"

#include <string>

namespace Hollowmark {

class PlayerInventory;

// Torches, lanterns and candles: lit into one of the four light slots of the paper doll (the shoulders and the
// hands), splitting one off a stack, burnt down a quality point every LightTimerMax seconds, and put out when used
// up, dropped or put away. The player's light range follows the lit lights in those slots.
class LightSource : public object_base {
public:
    static float BaseBrightness;  // light range of the player with no light
    static float MagicBrightness; // light range granted by light spells

    // The unlit lights are items 144 to 147; lighting adds this to the item id.
    static constexpr int kLitOffset = 4;

    float LightTimerMax = 30.0f; // seconds of burning per quality point
    float LightTimer = 0.0f;     // seconds left until the next point burns

    bool LookAt() override;
    bool ActivateByObject(ObjectInteraction* ObjectUsed) override;
    bool use() override;
    bool DropEvent() override;
    bool PutItemAwayEvent(int16_t slotNo) override;
    std::string UseVerb() override;
    void Update() override;

    // Item ids 148 to 151 are the lit lights.
    bool IsOn() const;
    // The row's brightness x 1.5 (0 outside the light-source table).
    float Brightness() const;
    // Seconds of the row's duration; 0: never burns down.
    int Duration() const;
    void SetOn();
    void SetOff();
    std::string lightStatusText() const;

    // The light slot (5 to 8) the object sits in, else the first empty one; false when all four are taken.
    bool GetInventorySlotForLightSource(PlayerInventory& pInv, int& invSlot) const;
    void PutLightSourceInSlot(PlayerInventory& pInv, int invSlot);
    void SplitLightSourceIntoSlot();

private:
    // Field `field` (0 brightness, 1 duration) of the item's light-source row; 0 outside the table.
    int RowValue(int field) const;
};

} // namespace Hollowmark
