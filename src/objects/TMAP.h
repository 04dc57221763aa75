#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of wall-texture objects; it acts as its base class until its own rules are written.
class TMAP : public object_base {};

} // namespace Hollowmark
