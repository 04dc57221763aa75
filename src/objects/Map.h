#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of maps; it acts as its base class until its own rules are written.
class Map : public object_base {};

} // namespace Hollowmark
