#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of leeches; it has no rules of its own yet and acts as its base class.
class Leech : public object_base {};

} // namespace Hollowmark
