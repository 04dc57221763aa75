#pragma once

#include "geometry/TileContact.h"

namespace Hollowmark {

// On water surfaces.
class TileContactWater : public TileContact {};

} // namespace Hollowmark
