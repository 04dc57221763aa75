#pragma once

#include "traps/a_hack_trap.h"

namespace Hollowmark {

// Retextures the wall-texture object it links to with the texture-map entry of its owner.
class a_hack_trap_texture : public a_hack_trap {
public:
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
};

} // namespace Hollowmark
