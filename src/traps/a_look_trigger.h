#pragma once

#include "traps/trigger_base.h"

namespace Hollowmark {

// A trigger kind; it has no rules of its own yet and acts as its base class.
class a_look_trigger : public trigger_base {};

} // namespace Hollowmark
