#pragma once

#include "hud/GuiBase.h"

namespace Hollowmark {

// One paper-doll or backpack slot of the HUD; it holds and shows nothing yet.
class InventorySlot : public GuiBase {
public:
    int slotIndex = 0;
};

} // namespace Hollowmark
