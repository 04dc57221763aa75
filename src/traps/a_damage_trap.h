#pragma once

#include "traps/trap_base.h"

namespace Hollowmark {

// Poisons the player (owner not 0) or, 4 times in 11, takes quality from its vitality.
class a_damage_trap : public trap_base {
public:
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
};

} // namespace Hollowmark
