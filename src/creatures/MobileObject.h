#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of mobile objects; it acts as its base class until its own rules are written.
class MobileObject : public object_base {};

} // namespace Hollowmark
