#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of map pieces; it has no rules of its own yet and acts as its base class.
class MapPiece : public object_base {};

} // namespace Hollowmark
