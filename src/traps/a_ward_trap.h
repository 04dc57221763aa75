#pragma once

#include "traps/trap_base.h"

namespace Hollowmark {

// A ward rune on the floor. It does not strike what touches it yet (its spell parameter sets are not written):
// fired by a chain, it only logs.
class a_ward_trap : public trap_base {};

} // namespace Hollowmark
