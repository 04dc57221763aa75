#include "player/PlayerInventory.h"

#include "objects/ObjectInteraction.h"

namespace Hollowmark {

void PlayerInventory::ObjectInHand(ObjectInteraction* value) { objectInHand_ = value; }

} // namespace Hollowmark
