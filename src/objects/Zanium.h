#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of zanium; it acts as its base class until its own rules are written.
class Zanium : public object_base {};

} // namespace Hollowmark
