#pragma once

#include "traps/trap_base.h"

#include <string>

namespace Hollowmark {

// Base of the scripted traps of item type 40: the quality picks the member. The base only logs what fired it.
class a_hack_trap : public trap_base {
public:
    // Sets up no sound, unlike other objects.
    void Start() override;
    void ExecuteTrap(object_base* src, int triggerX, int triggerY, int State) override;

protected:
    // The members that are being checked write this line before they go.
    void PostActivateWithTestLine(object_base* src);
};

// A member that is never removed by firing, whatever its flags.
class a_hack_trap_repeating : public a_hack_trap {
public:
    bool WillFireRepeatedly() override { return true; }
};

// A member whose PostActivate writes the test line first.
class a_hack_trap_tested : public a_hack_trap {
public:
    void PostActivate(object_base* src) override { PostActivateWithTestLine(src); }
};

} // namespace Hollowmark
