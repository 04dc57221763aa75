#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of force fields; it acts as its base class until its own rules are written.
class forcefield : public object_base {};

} // namespace Hollowmark
