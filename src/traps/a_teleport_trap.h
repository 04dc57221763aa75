#pragma once

#include "traps/trap_base.h"

namespace Hollowmark {

// Moves the player to the tile in its own fields, on this level or another; it always stays.
class a_teleport_trap : public trap_base {
public:
    bool WillFireRepeatedly() override { return true; }
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
};

} // namespace Hollowmark
