#pragma once

#include "traps/trigger_base.h"

namespace Hollowmark {

// A trigger set off by the player unlocking a door whose lock's next names it; the base rules.
class an_unlock_trigger : public trigger_base {};

} // namespace Hollowmark
