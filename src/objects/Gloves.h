#pragma once

#include "objects/Armour.h"

namespace Hollowmark {

// Behaviour of gloves; it has no rules of its own yet and acts as its base class.
class Gloves : public Armour {};

} // namespace Hollowmark
