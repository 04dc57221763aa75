#pragma once

#include "objects/Armour.h"

namespace Hollowmark {

// Behaviour of helms; it has no rules of its own yet and acts as its base class.
class Helm : public Armour {};

} // namespace Hollowmark
