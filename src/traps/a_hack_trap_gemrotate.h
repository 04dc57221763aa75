#pragma once

#include "traps/a_hack_trap.h"

#include "engine/scene/Ref.h"

namespace Hollowmark {

class LargeDarkstoneGem;

// A scripted trap; it has no rules of its own yet and acts as its base class.
class a_hack_trap_gemrotate : public a_hack_trap {
public:
    // The large gem that the trap turns; it registers itself when its behaviour is made.
    static engine::Ref<LargeDarkstoneGem> gem;
};

} // namespace Hollowmark
