#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of dream plants; it acts as its base class until its own rules are written.
class DreamPlant : public object_base {};

} // namespace Hollowmark
