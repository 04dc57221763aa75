#pragma once

#include "traps/trap_base.h"

namespace Hollowmark {

// Rewrites an area of xpos + 1 by ypos + 1 tiles from the target tile (type, floor texture and height, and in GK2
// the wall texture), then has that area and the ring around it rebuilt after the frame.
class a_change_terrain_trap : public trap_base {
public:
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
    void PostActivate(object_base* src) override;
};

} // namespace Hollowmark
