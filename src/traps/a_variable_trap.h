#pragma once

#include "traps/trap_base.h"

namespace Hollowmark {

// Base of the traps that keep and test state in the quest variables: the value a trap's record encodes.
class a_variable_trap : public trap_base {
public:
    int value = 0; // VariableValue() when the trap started; for inspection only

    void Start() override;
    // ((quality << 8) & 16383) | ((owner << 3) & 255) | (ypos & 7).
    virtual int VariableValue();
};

} // namespace Hollowmark
