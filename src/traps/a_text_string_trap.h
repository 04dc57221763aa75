#pragma once

#include "traps/trap_base.h"

namespace Hollowmark {

// Shows a text of the level's or its own number on the message scroll; it stays unless flags bit 2 is set.
class a_text_string_trap : public trap_base {
public:
    bool WillFireRepeatedly() override;
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;
    void PostActivate(object_base* src) override;
    // The number of its text in block 9 of the strings.
    int StringNo() const;
};

} // namespace Hollowmark
