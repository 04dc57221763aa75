#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of wall decals, placed on their wall face; it acts as its base class until its own rules are written.
class Decal : public object_base {};

} // namespace Hollowmark
