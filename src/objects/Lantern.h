#pragma once

#include "objects/LightSource.h"

namespace Hollowmark {

// Behaviour of refillable lanterns; it has no rules of its own yet and acts as its base class.
class Lantern : public LightSource {};

} // namespace Hollowmark
