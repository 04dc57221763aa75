#pragma once

#include "creatures/NPC.h"

namespace Hollowmark {

// Behaviour of wisps; it has no rules of its own yet and acts as its base class.
class NPC_Wisp : public NPC {};

} // namespace Hollowmark
