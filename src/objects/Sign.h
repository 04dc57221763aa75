#pragma once

#include "objects/Decal.h"

namespace Hollowmark {

// Behaviour of signs; it has no rules of its own yet and acts as its base class.
class Sign : public Decal {};

} // namespace Hollowmark
