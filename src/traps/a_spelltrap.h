#pragma once

#include "traps/trap_base.h"

namespace Hollowmark {

// Casts the spell of its quality and owner from its place.
class a_spelltrap : public trap_base {
public:
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
    int GetSpellIndex();
    // ((quality & 15) << 4) | (owner & 15): the effect the trap casts.
    int EffectId();
};

} // namespace Hollowmark
