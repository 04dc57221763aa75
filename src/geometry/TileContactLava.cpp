#include "geometry/TileContactLava.h"

#include "geometry/Impact.h"
#include "objects/ObjectInteraction.h"

namespace Hollowmark {

void TileContactLava::TileContactEvent(ObjectInteraction& obj, glm::vec3 position) {
    if (obj.item_id == SmokeItem) {
        return;
    }
    // Smoke for everything that touches the lava, also for what survives it.
    Impact::SpawnHitImpact(SmokeItem, position, 9, 12);
    if (IsObjectDestroyable(obj)) {
        DestroyObject(obj);
    }
}

} // namespace Hollowmark
