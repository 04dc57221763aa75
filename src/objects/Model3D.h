#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of objects drawn as generated meshes; it has no rules of its own yet and acts as its base class.
class Model3D : public object_base {};

} // namespace Hollowmark
