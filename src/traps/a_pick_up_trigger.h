#pragma once

#include "traps/trigger_base.h"

namespace Hollowmark {

// A trigger set off by picking up the object that links to it, or the container holding it; the base rules.
class a_pick_up_trigger : public trigger_base {};

} // namespace Hollowmark
