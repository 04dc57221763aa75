#pragma once

#include "geometry/TileContact.h"

namespace Hollowmark {

// A contact volume with no reaction of its own; no tile uses it.
class TileContactTrigger : public TileContact {};

} // namespace Hollowmark
