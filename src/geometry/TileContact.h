#pragma once

#include "core/GKEBase.h"

namespace Hollowmark {

// Base of the components on water, mud and lava surfaces that swallow objects falling onto them.
class TileContact : public GKEBase {};

} // namespace Hollowmark
