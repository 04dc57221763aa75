#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// Behaviour of the large darkstone gem; it acts as its base class until its own rules are written.
class LargeDarkstoneGem : public Model3D {};

} // namespace Hollowmark
