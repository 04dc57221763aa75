#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of leeches; it acts as its base class until its own rules are written.
class Leech : public object_base {};

} // namespace Hollowmark
