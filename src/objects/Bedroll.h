#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of bedrolls; it has no rules of its own yet and acts as its base class.
class Bedroll : public object_base {};

} // namespace Hollowmark
