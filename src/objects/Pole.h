#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of poles; it has no rules of its own yet and acts as its base class.
class Pole : public object_base {};

} // namespace Hollowmark
