#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of locks; it acts as its base class until its own rules are written.
class a_lock : public object_base {};

} // namespace Hollowmark
