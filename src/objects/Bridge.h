#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of bridges, which build their own slabs; it acts as its base class until its own rules are written.
class Bridge : public object_base {};

} // namespace Hollowmark
