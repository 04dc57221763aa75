#pragma once

#include "objects/object_base.h"

namespace Hollowmark {

// Behaviour of fishing poles; it has no rules of its own yet and acts as its base class.
class FishingPole : public object_base {};

} // namespace Hollowmark
