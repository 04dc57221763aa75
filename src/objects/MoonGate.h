#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// Behaviour of the moongate; it has no rules of its own yet and acts as its base class.
class MoonGate : public Model3D {};

} // namespace Hollowmark
