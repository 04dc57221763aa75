#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of keys; it has no rules of its own yet and acts as its base class.
class DoorKey : public object_base {};

} // namespace Hollowmark
