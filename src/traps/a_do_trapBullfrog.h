#pragma once

#include "traps/a_hack_trap.h"

namespace Hollowmark {

// A scripted trap; it has no rules of its own yet and acts as its base class.
class a_do_trapBullfrog : public a_hack_trap {};

} // namespace Hollowmark
