#pragma once

#include "traps/a_hack_trap.h"

namespace Hollowmark {

// Cuts the link of the object at its own link; it never fires that object.
class a_hack_trap_unlink : public a_hack_trap {
public:
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
    bool Activate(object_base* src, int triggerX, int triggerY, int State) override;
    using a_hack_trap::Activate;
};

} // namespace Hollowmark
