#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// Behaviour of the moongate; it acts as its base class until its own rules are written.
class MoonGate : public Model3D {};

} // namespace Hollowmark
