#pragma once

#include "creatures/NPC.h"

namespace Hollowmark {

// Behaviour of wisps; it acts as its base class until its own rules are written.
class NPC_Wisp : public NPC {};

} // namespace Hollowmark
