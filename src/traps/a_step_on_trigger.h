#pragma once

#include "traps/a_move_trigger.h"

namespace Hollowmark {

// A move trigger by another name; the factory gives step-on records a_move_trigger itself.
class a_step_on_trigger : public a_move_trigger {};

} // namespace Hollowmark
