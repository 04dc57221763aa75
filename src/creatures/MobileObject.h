#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of mobile objects; it has no rules of its own yet and acts as its base class.
class MobileObject : public object_base {};

} // namespace Hollowmark
