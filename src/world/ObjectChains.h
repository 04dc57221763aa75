#pragma once

#include "objects/ObjectInteraction.h"
#include "objects/ObjectMasters.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoaderInfo.h"
#include "world/TileMap.h"

#include <vector>

namespace Hollowmark {

[[gnu::always_inline]] inline bool IsDoorType(int itemType) {
    return itemType == ObjectInteraction::DOOR || itemType == ObjectInteraction::HIDDENDOOR ||
           itemType == ObjectInteraction::PORTCULLIS;
}

// The item types of the world controller's table, looked up once per pass rather than once per record.
class ItemTypes {
public:
    ItemTypes() {
        const GameWorldController* world = GameWorldController::instance;
        rows_ = world && world->objectMaster ? &*world->objectMaster->objProp.begin() : nullptr;
    }
    // Forced inline: the sanitizer builds call small functions that read memory instead of inlining them.
    [[gnu::always_inline]] int operator()(int item_id) const {
        return rows_ && item_id >= 0 && item_id < ObjectMasters::RowCount ? rows_[item_id].type
                                                                          : ObjectMasters::CurrentRow(item_id).type;
    }

private:
    const ObjectMasters::ObjectProperties* rows_;
};

// The tile marks that follow the tile chains, each a bit of MarkChains' `marks`.
constexpr unsigned kMarkObjectTiles = 1;    // every record takes the tile of the chain it is in
constexpr unsigned kMarkDoors = 2;          // a tile with a door in its chain is a door tile
constexpr unsigned kMarkElevators = 4;      // a tile with a lift, an oscillator or a pit changes its terrain
constexpr unsigned kMarkTerrainChanges = 8; // so does the area a terrain trap names
constexpr unsigned kMarkAll = 15;

// Follows every tile's object chain and sets what `marks` asks for on the tiles and their records.
void MarkChains(TileMap::TileGrid& grid, std::vector<ObjectLoaderInfo>& objList, unsigned marks);

} // namespace Hollowmark
