#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of orb rocks; it acts as its base class until its own rules are written.
class OrbRock : public object_base {};

} // namespace Hollowmark
