#pragma once

#include "objects/Armour.h"

namespace Hollowmark {

// Behaviour of gloves; it acts as its base class until its own rules are written.
class Gloves : public Armour {};

} // namespace Hollowmark
