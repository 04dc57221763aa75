#pragma once

#include "core/GKEBase.h"

#include <cstdint>

namespace Hollowmark {

// The component on every listed object. Grows with the object subsystem.
class ObjectInteraction : public GKEBase {
public:
    static constexpr int CONTAINER = 19;

    int item_id = 0;
    int16_t inventorySlot = -1;

    // The row's type in the current game's object type table.
    int GetItemType() const;
};

} // namespace Hollowmark
