#pragma once

#include "core/GKEBase.h"

namespace Hollowmark {

// Marks the player's feet in the scene; it has no rule of its own.
class Feet : public GKEBase {};

} // namespace Hollowmark
