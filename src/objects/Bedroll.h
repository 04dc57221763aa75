#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of bedrolls; it acts as its base class until its own rules are written.
class Bedroll : public object_base {};

} // namespace Hollowmark
