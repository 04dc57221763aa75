#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of locks; it has no rules of its own yet and acts as its base class.
class a_lock : public object_base {};

} // namespace Hollowmark
