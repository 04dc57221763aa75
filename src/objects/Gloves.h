#pragma once

#include "objects/Armour.h"

namespace Hollowmark {

// Behaviour of gloves: armour's rules.
class Gloves : public Armour {};

} // namespace Hollowmark
