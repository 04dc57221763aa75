#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of poles; it acts as its base class until its own rules are written.
class Pole : public object_base {};

} // namespace Hollowmark
