#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of bridges, which build their own slabs; it has no rules of its own yet and acts as its base class.
class Bridge : public object_base {};

} // namespace Hollowmark
