#pragma once

#include "traps/a_variable_trap.h"

#include <span>
#include <string>

namespace Hollowmark {

// Changes one entry of a quest-variable array by the operation in heading (add, sub, set, and, or, xor, shl).
class a_set_variable_trap : public a_variable_trap {
public:
    // GK2: owner alone; the other games: the base value.
    int VariableValue() override;
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;

    // Applies one operation to vars[index]; index 0, and an index past the array, change nothing (logged).
    static void Set_Variables(std::span<int> vars, int index, int operation, a_set_variable_trap& trap,
                              const std::string& debugname);
};

} // namespace Hollowmark
