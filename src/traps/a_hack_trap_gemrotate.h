#pragma once

#include "traps/a_hack_trap.h"

#include "engine/scene/Ref.h"

namespace Hollowmark {

class LargeDarkstoneGem;

// A scripted trap whose own effect is not written yet; it follows the family's firing rules and only logs.
class a_hack_trap_gemrotate : public a_hack_trap {
public:
    // The large gem that the trap turns; it registers itself when its behaviour is made.
    static engine::Ref<LargeDarkstoneGem> gem;
};

} // namespace Hollowmark
