#pragma once

#include "objects/Armour.h"

namespace Hollowmark {

// Behaviour of helms; it acts as its base class until its own rules are written.
class Helm : public Armour {};

} // namespace Hollowmark
