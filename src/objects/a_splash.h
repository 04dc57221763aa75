#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of splashes; it acts as its base class until its own rules are written.
class a_splash : public object_base {};

} // namespace Hollowmark
