#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of lock picks; it has no rules of its own yet and acts as its base class.
class LockPick : public object_base {};

} // namespace Hollowmark
