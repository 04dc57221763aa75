#pragma once

#include "creatures/MagicProjectile.h"

namespace Hollowmark {

// Behaviour of bouncing projectiles; it has no rules of its own yet and acts as its base class.
class BouncingProjectile : public MagicProjectile {};

} // namespace Hollowmark
