#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of objects drawn into the level's geometry; it has no rules of its own yet and acts as its base class.
class map_object : public object_base {};

} // namespace Hollowmark
