#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// Behaviour of graves; it acts as its base class until its own rules are written.
class Grave : public Model3D {};

} // namespace Hollowmark
