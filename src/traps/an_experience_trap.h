#pragma once

#include "traps/trap_base.h"

namespace Hollowmark {

// Gives the player owner experience points.
class an_experience_trap : public trap_base {
public:
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
};

} // namespace Hollowmark
