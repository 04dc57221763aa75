#pragma once

#include "traps/trigger_base.h"

namespace Hollowmark {

// A trigger kind; it acts as its base class until its own rules are written.
class an_unlock_trigger : public trigger_base {};

} // namespace Hollowmark
