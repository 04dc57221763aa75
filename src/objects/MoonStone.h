#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of the moonstone; it acts as its base class until its own rules are written.
class MoonStone : public object_base {};

} // namespace Hollowmark
