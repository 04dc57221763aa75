#include "objects/ObjectInteraction.h"

#include "objects/ObjectMasters.h"
#include "world/GameWorldController.h"

namespace Hollowmark {

// Without a table (play for Halcy builds none) every object reads as the table's unwritten row.
int ObjectInteraction::GetItemType() const {
    const auto* world = GameWorldController::instance;
    return world && world->objectMaster ? world->objectMaster->objProp[item_id].type : NPC_TYPE;
}

} // namespace Hollowmark
