#pragma once

#include "geometry/TileContactWater.h"

namespace Hollowmark {

// On GK2's mud: water with a floor texture of its own.
class TileContactMud : public TileContactWater {};

} // namespace Hollowmark
