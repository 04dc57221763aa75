#pragma once

#include "objects/Model3D.h"

namespace Hollowmark {

// Behaviour of the large darkstone gem; it has no rules of its own yet and acts as its base class.
class LargeDarkstoneGem : public Model3D {};

} // namespace Hollowmark
