#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of oil flasks; it acts as its base class until its own rules are written.
class Oil : public object_base {};

} // namespace Hollowmark
