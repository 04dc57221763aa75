#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// Behaviour of paintings; it acts as its base class until its own rules are written.
class GKPainting : public Model3D {};

} // namespace Hollowmark
