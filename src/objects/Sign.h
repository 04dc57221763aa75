#pragma once

#include "objects/Decal.h"

namespace Hollowmark {

// Behaviour of signs; it acts as its base class until its own rules are written.
class Sign : public Decal {};

} // namespace Hollowmark
