#pragma once

#include "traps/a_move_trigger.h"

namespace Hollowmark {

// A trigger kind; it has no rules of its own yet and acts as its base class.
class an_enter_trigger : public a_move_trigger {};

} // namespace Hollowmark
