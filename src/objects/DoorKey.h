#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of keys; it acts as its base class until its own rules are written.
class DoorKey : public object_base {};

} // namespace Hollowmark
