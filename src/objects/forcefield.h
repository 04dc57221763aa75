#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of force fields; it has no rules of its own yet and acts as its base class.
class forcefield : public object_base {};

} // namespace Hollowmark
