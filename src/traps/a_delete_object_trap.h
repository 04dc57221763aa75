#pragma once

#include "traps/trap_base.h"

namespace Hollowmark {

// Removes the object at its link from the level.
class a_delete_object_trap : public trap_base {
public:
    bool Activate(object_base* src, int triggerX, int triggerY, int State) override;
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;

    using trap_base::Activate;
};

} // namespace Hollowmark
