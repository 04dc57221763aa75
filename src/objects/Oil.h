#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of oil flasks; it has no rules of its own yet and acts as its base class.
class Oil : public object_base {};

} // namespace Hollowmark
