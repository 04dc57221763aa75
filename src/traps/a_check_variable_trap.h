#pragma once

#include "traps/a_variable_trap.h"

#include <span>
#include <string>

namespace Hollowmark {

// Compares quest variables with its value and lets the chain go on only on a match; in GK2 a null trap at link
// leads, through its next, to the chain run on a mismatch. It always stays.
class a_check_variable_trap : public a_variable_trap {
public:
    bool WillFireRepeatedly() override;
    // Runs the test with itself as the source; true.
    bool Activate(object_base* src, int triggerX, int triggerY, int State) override;
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;

    using a_variable_trap::Activate;

    // The test of vars[index] (heading 0) or of ComparisonValue(); an index past the array fails (logged).
    static bool Check_Variables(std::span<int> vars, int index, int operation, a_check_variable_trap& trap,
                                const std::string& debugname);
    // The heading + 1 entries of the game variables from zpos on: added (xpos not 0), or as octal digits, the
    // first the most significant (xpos 0).
    int ComparisonValue();
};

} // namespace Hollowmark
