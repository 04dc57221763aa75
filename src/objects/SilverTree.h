#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of the silver tree; it has no rules of its own yet and acts as its base class.
class SilverTree : public object_base {};

} // namespace Hollowmark
