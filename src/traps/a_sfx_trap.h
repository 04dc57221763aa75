#pragma once

#include "traps/trap_base.h"

#include "engine/core/Routine.h"

#include <string>

namespace Hollowmark {

// A red flash, an earthquake or the guardian's laugh, by quality.
class a_special_effect_trap : public trap_base {
public:
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
    engine::Routine Flash(std::string anim);
};

} // namespace Hollowmark
