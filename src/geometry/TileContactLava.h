#pragma once

#include "geometry/TileContact.h"

namespace Hollowmark {

// On lava surfaces.
class TileContactLava : public TileContact {};

} // namespace Hollowmark
