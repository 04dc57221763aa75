#pragma once

#include "traps/a_hack_trap.h"

#include <vector>

namespace Hollowmark {

struct ObjectLoaderInfo;

// Presses each unlinked wall button of the level at random, one chance in two.
class a_hack_trap_button_flicker : public a_hack_trap_tested {
public:
    // The level's records, taken at start.
    std::vector<ObjectLoaderInfo>* objList = nullptr;

    void Start() override;
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
};

} // namespace Hollowmark
