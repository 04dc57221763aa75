#pragma once

#include "traps/a_hack_trap.h"

namespace Hollowmark {

// Retextures every wall-texture object of the level whose owner is 63, with the texture-map entry of its own
// owner plus 40.
class a_hack_trap_tmap_range_change : public a_hack_trap_tested {
public:
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
};

} // namespace Hollowmark
