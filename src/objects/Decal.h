#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of wall decals, placed on their wall face; it has no rules of its own yet and acts as its base class.
class Decal : public object_base {};

} // namespace Hollowmark
