#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of silver seeds; it has no rules of its own yet and acts as its base class.
class SilverSeed : public object_base {};

} // namespace Hollowmark
