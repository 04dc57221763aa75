#pragma once

#include "objects/map_object.h"

namespace Hollowmark {

// Behaviour of pillars; it has no rules of its own yet and acts as its base class.
class Pillar : public map_object {};

} // namespace Hollowmark
