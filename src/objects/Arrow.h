#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// Behaviour of arrows; it acts as its base class until its own rules are written.
class Arrow : public Model3D {};

} // namespace Hollowmark
