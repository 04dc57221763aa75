#pragma once

#include "objects/Armour.h"

namespace Hollowmark {

// Behaviour of leggings; it has no rules of its own yet and acts as its base class.
class Leggings : public Armour {};

} // namespace Hollowmark
