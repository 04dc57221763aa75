#pragma once

#include "hud/GuiBase.h"

namespace Hollowmark {

// One paper-doll or backpack slot of the HUD; it holds and shows nothing yet.
class InventorySlot : public GuiBase {
public:
    int slotIndex = 0;

    // The typed quantity to take from the slot's stack (0: cancel); it takes nothing yet.
    virtual void OnSubmitPickup(int /*quant*/) {}
};

} // namespace Hollowmark
