#pragma once

#include "objects/map_object.h"

namespace Hollowmark {

// Behaviour of pillars; it acts as its base class until its own rules are written.
class Pillar : public map_object {};

} // namespace Hollowmark
