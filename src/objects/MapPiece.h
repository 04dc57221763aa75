#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of map pieces; it acts as its base class until its own rules are written.
class MapPiece : public object_base {};

} // namespace Hollowmark
