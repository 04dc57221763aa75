#pragma once

#include "objects/LightSource.h"

namespace Hollowmark {

// Behaviour of refillable lanterns; it acts as its base class until its own rules are written.
class Lantern : public LightSource {};

} // namespace Hollowmark
