#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of containers; it acts as its base class until its own rules are written.
class container_obj : public object_base {};

} // namespace Hollowmark
