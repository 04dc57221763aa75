#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of dream plants; it has no rules of its own yet and acts as its base class.
class DreamPlant : public object_base {};

} // namespace Hollowmark
