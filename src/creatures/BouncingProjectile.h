#pragma once

#include "creatures/MagicProjectile.h"

namespace Hollowmark {

// Behaviour of bouncing projectiles; it acts as its base class until its own rules are written.
class BouncingProjectile : public MagicProjectile {};

} // namespace Hollowmark
