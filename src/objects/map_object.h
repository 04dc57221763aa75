#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of objects drawn into the level's geometry; it acts as its base class until its own rules are written.
class map_object : public object_base {};

} // namespace Hollowmark
