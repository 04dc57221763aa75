#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of exploding books; it has no rules of its own yet and acts as its base class.
class ReadableTrap : public object_base {};

} // namespace Hollowmark
