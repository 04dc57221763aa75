#pragma once

#include "traps/trap_base.h"

namespace Hollowmark {

// Passes on only while the player carries an object of item id (quality << 5) | owner.
class an_inventory_trap : public trap_base {
public:
    bool ObjectFound = false;

    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
    void TriggerNext(int triggerX, int triggerY, int State) override;
};

} // namespace Hollowmark
