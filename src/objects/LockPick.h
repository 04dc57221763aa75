#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of lock picks; it acts as its base class until its own rules are written.
class LockPick : public object_base {};

} // namespace Hollowmark
