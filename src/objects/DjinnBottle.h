#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of the djinn bottle; it has no rules of its own yet and acts as its base class.
class DjinnBottle : public object_base {};

} // namespace Hollowmark
