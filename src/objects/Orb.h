#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of orbs; it acts as its base class until its own rules are written.
class Orb : public object_base {};

} // namespace Hollowmark
