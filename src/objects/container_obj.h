#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of containers; it has no rules of its own yet and acts as its base class.
class container_obj : public object_base {};

} // namespace Hollowmark
