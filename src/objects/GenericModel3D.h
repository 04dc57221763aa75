#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// Behaviour of furniture meshes; it has no rules of its own yet and acts as its base class.
class GenericModel3D : public Model3D {};

} // namespace Hollowmark
