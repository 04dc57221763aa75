#pragma once

#include "creatures/NPC.h"

namespace Hollowmark {

// Behaviour of void creatures; it acts as its base class until its own rules are written.
class NPC_VoidCreature : public NPC {};

} // namespace Hollowmark
