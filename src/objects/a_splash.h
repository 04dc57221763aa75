#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of splashes; it has no rules of its own yet and acts as its base class.
class a_splash : public object_base {};

} // namespace Hollowmark
