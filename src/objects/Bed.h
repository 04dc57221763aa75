#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// Behaviour of beds; it has no rules of its own yet and acts as its base class.
class Bed : public Model3D {};

} // namespace Hollowmark
