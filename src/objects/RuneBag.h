#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of the rune bag; it has no rules of its own yet and acts as its base class.
class RuneBag : public object_base {};

} // namespace Hollowmark
