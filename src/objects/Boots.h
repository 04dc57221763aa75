#pragma once

#include "objects/Armour.h"

namespace Hollowmark {

// Behaviour of boots; it has no rules of its own yet and acts as its base class.
class Boots : public Armour {};

} // namespace Hollowmark
