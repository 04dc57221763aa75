/*
 * Fills the object type table for the game chosen by _RES and answers row lookups by item id. The
 * constructor picks one of two row sets, and InitObj writes one row at a time into a fixed array.
 * CurrentRow reads the world controller's table and falls back on one shared blank row.
 */
#include "objects/ObjectMasters.h"

#include "world/GameWorldController.h"

#include "engine/core/Log.h"

#include <utility>

namespace Hollowmark {

const ObjectMasters::ObjectProperties ObjectMasters::Rows::Empty{};

// The reference may point into the world's own table, so do not keep it past that table's
// lifetime.
const ObjectMasters::ObjectProperties& ObjectMasters::CurrentRow(int item_id) {
    const GameWorldController* world = GameWorldController::instance;
    return world && world->objectMaster ? world->objectMaster->objProp[item_id] : Rows::Empty;
}

ObjectMasters::ObjectMasters() {
    if (_RES == GAME_GKDEMO || _RES == GAME_GK1) {
        initGK1ObjectProps();
    } else {
        initGK2ObjectProps();
    }
}

void ObjectMasters::InitObj(int index, int objClass, int objSubClass, int objSubClassIndex, int type, std::string desc,
                            int WorldIndex, int InventoryIndex, bool isUseable, bool isMoveable, int startFrame,
                            int useSprite) {
    // Rows 0 to 499 are accepted; index 500 is logged and dropped, leaving the table unchanged.
    if (index < 0 || index >= RowCount) {
        engine::LogErrorf("ObjectMasters.InitObj: row {} is outside the table", index);
        return;
    }
    ObjectProperties& row = objProp.rows_[static_cast<size_t>(index)];
    row.index = index;
    row.objClass = objClass;
    row.objSubClass = objSubClass;
    row.objSubClassIndex = objSubClassIndex;
    row.type = type;
    row.desc = std::move(desc);
    row.WorldIndex = WorldIndex;
    row.InventoryIndex = InventoryIndex;
    row.isUseable = isUseable;
    row.isMoveable = isMoveable;
    row.startFrame = startFrame;
    row.useSprite = useSprite;
}

} // namespace Hollowmark
