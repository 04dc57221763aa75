#pragma once

#include "traps/trap_base.h"

#include <glm/vec2.hpp>

namespace Hollowmark {

// Lays (or, with owner bit 32, removes) a row of quality bridges from the target tile in the heading's direction.
class a_bridge_trap : public trap_base {
public:
    static constexpr int BridgeItemId = 356;

    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
    // The tile step of a heading: 0/1 north, 2/3 east, 4/5 south, 6/7 west, anything else none.
    static glm::ivec2 Direction(int heading);
};

} // namespace Hollowmark
