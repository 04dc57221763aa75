#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// Behaviour of boulders; it acts as its base class until its own rules are written.
class Boulder : public Model3D {};

} // namespace Hollowmark
