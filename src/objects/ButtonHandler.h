#pragma once

#include "objects/Decal.h"

namespace Hollowmark {

// Behaviour of wall buttons, switches, levers and chains; it acts as its base class until its own rules are written.
class ButtonHandler : public Decal {};

} // namespace Hollowmark
