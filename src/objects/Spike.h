#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of spikes; it has no rules of its own yet and acts as its base class.
class Spike : public object_base {};

} // namespace Hollowmark
