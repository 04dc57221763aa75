#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// Behaviour of beds; it acts as its base class until its own rules are written.
class Bed : public Model3D {};

} // namespace Hollowmark
