#pragma once

#include "objects/Armour.h"

namespace Hollowmark {

// Behaviour of boots; it acts as its base class until its own rules are written.
class Boots : public Armour {};

} // namespace Hollowmark
