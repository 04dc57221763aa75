#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// Behaviour of furniture meshes; it acts as its base class until its own rules are written.
class GenericModel3D : public Model3D {};

} // namespace Hollowmark
