#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of food; it has no rules of its own yet and acts as its base class.
class Food : public object_base {};

} // namespace Hollowmark
