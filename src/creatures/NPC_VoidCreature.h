#pragma once

#include "creatures/NPC.h"

namespace Hollowmark {

// Behaviour of void creatures; it has no rules of its own yet and acts as its base class.
class NPC_VoidCreature : public NPC {};

} // namespace Hollowmark
