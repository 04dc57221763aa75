#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// Behaviour of barrels; it has no rules of its own yet and acts as its base class.
class Barrel : public Model3D {};

} // namespace Hollowmark
