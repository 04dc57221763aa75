#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// Behaviour of boulders; it has no rules of its own yet and acts as its base class.
class Boulder : public Model3D {};

} // namespace Hollowmark
