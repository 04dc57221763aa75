#pragma once

#include "engine/scene/Component.h"

namespace Hollowmark {

// Its presence on the player's object makes the player magic resistant; it has no fields and does no work.
class SpellEffectMagicResistant : public engine::Component {};

} // namespace Hollowmark
