#pragma once

#include "traps/a_move_trigger.h"

namespace Hollowmark {

// A trigger kind; it acts as its base class until its own rules are written.
class an_exit_trigger : public a_move_trigger {};

} // namespace Hollowmark
