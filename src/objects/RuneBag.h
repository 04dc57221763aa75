#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of the rune bag; it acts as its base class until its own rules are written.
class RuneBag : public object_base {};

} // namespace Hollowmark
