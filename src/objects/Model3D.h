#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of objects drawn as generated meshes; it acts as its base class until its own rules are written.
class Model3D : public object_base {};

} // namespace Hollowmark
