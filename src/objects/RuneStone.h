#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// A rune stone (items 232 to 255): only the base behaviour; the rune bag knows the stones by this class.
class RuneStone : public object_base {};

} // namespace Hollowmark
