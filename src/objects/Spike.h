#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of spikes; it acts as its base class until its own rules are written.
class Spike : public object_base {};

} // namespace Hollowmark
