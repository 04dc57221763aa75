#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of silver seeds; it acts as its base class until its own rules are written.
class SilverSeed : public object_base {};

} // namespace Hollowmark
