#pragma once

#include "objects/Armour.h"

namespace Hollowmark {

// Behaviour of leggings; it acts as its base class until its own rules are written.
class Leggings : public Armour {};

} // namespace Hollowmark
