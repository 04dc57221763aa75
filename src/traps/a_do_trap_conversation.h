#pragma once

#include "traps/a_hack_trap.h"

namespace Hollowmark {

// Starts conversation 25; it stays and never fires its link.
class a_do_trap_conversation : public a_hack_trap_tested {
public:
    static constexpr int ConversationWhoAmI = 25;

    void Start() override;
    bool Activate(object_base* src, int triggerX, int triggerY, int State) override;
    using a_hack_trap::Activate;
};

} // namespace Hollowmark
