#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of exploding books; it acts as its base class until its own rules are written.
class ReadableTrap : public object_base {};

} // namespace Hollowmark
