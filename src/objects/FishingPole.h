#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of fishing poles; it acts as its base class until its own rules are written.
class FishingPole : public object_base {};

} // namespace Hollowmark
