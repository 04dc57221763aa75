#pragma once

#include "traps/trap_base.h"

namespace Hollowmark {

// Level-wide: tiles of its wall texture and its floor texture take the values of its change-to partner at link;
// the whole level is rebuilt after the frame.
class a_change_from_trap : public trap_base {
public:
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
    // The old floor texture a trap names (and, on a change-to trap, the new one).
    static int FloorTextureOf(const object_base& trap);
};

} // namespace Hollowmark
