#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// Behaviour of arrows; it has no rules of its own yet and acts as its base class.
class Arrow : public Model3D {};

} // namespace Hollowmark
