#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of orb rocks; it has no rules of its own yet and acts as its base class.
class OrbRock : public object_base {};

} // namespace Hollowmark
