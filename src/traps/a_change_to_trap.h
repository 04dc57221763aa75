#pragma once

#include "traps/trap_base.h"

namespace Hollowmark {

// The values a change-from trap writes; fired itself, it only logs.
class a_change_to_trap : public trap_base {
public:
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
};

} // namespace Hollowmark
