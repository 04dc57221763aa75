#pragma once

#include "objects/Armour.h"

namespace Hollowmark {

// Behaviour of leggings: armour's rules.
class Leggings : public Armour {};

} // namespace Hollowmark
