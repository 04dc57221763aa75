#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of the djinn bottle; it acts as its base class until its own rules are written.
class DjinnBottle : public object_base {};

} // namespace Hollowmark
