#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of orbs; it has no rules of its own yet and acts as its base class.
class Orb : public object_base {};

} // namespace Hollowmark
