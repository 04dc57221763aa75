#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Base of creatures and magic projectiles; it has no fields or operations of its own.
class MobileObject : public object_base {};

} // namespace Hollowmark
