#pragma once

#include "objects/Decal.h"

namespace Hollowmark {

// Behaviour of wall buttons, switches, levers and chains; it has no rules of its own yet and acts as its base class.
class ButtonHandler : public Decal {};

} // namespace Hollowmark
