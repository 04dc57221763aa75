#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// Behaviour of chests; it acts as its base class until its own rules are written.
class Chest : public Model3D {};

} // namespace Hollowmark
