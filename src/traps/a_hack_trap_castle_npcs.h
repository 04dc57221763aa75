#pragma once

#include "traps/a_hack_trap.h"

namespace Hollowmark {

// The castle people's scripted trap. Its own trap rules are not written yet: it acts as its base class. The
// friendly castle of a revival in the castle is built.
class a_hack_trap_castle_npcs : public a_hack_trap {
public:
    // The object-list index of the first creature that is `who`, or -1.
    static int getNPC(int who);
    // Every castle person friendly again, wandering or going to its post.
    static void MakeEveryoneFriendly();
};

} // namespace Hollowmark
