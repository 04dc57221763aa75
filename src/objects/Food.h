#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of food; it acts as its base class until its own rules are written.
class Food : public object_base {};

} // namespace Hollowmark
