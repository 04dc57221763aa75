#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of wall-texture objects; it has no rules of its own yet and acts as its base class.
class TMAP : public object_base {};

} // namespace Hollowmark
