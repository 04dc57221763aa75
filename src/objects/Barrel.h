#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// Behaviour of barrels; it acts as its base class until its own rules are written.
class Barrel : public Model3D {};

} // namespace Hollowmark
