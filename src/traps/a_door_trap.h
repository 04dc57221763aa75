#pragma once

#include "traps/trap_base.h"

namespace Hollowmark {

// Acts on the door of the target tile by quality: 0 takes its lock away (link 0) or gives it a copy of the lock at
// link, 1 unlocks and opens it, 2 closes and locks it, 3 toggles it. It always stays.
class a_door_trap : public trap_base {
public:
    // While set, doors move at once instead of over 1.3 seconds (pressure plates set it around their firing).
    bool TriggerInstantly = false;

    bool WillFireRepeatedly() override;
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
};

} // namespace Hollowmark
