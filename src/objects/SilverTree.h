#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of the silver tree; it acts as its base class until its own rules are written.
class SilverTree : public object_base {};

} // namespace Hollowmark
