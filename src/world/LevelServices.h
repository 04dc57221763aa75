#pragma once

#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace Hollowmark {

class ObjectInteraction;
class ObjectLoader;
class ObjectLoaderInfo;
class TileMap;

// What the level model asks of subsystems that are built elsewhere: the object type table, the terrain table,
// the strings archive and the world controller's store of levels. Each hook is wired by its owner once that
// exists; until then the defaults answer as an empty table would (item type 0, "" and terrain 0).
struct LevelServices {
    // Row `item_id` of the current game's object type table.
    static std::function<int(int item_id)> ItemType;
    static std::function<std::string(int item_id)> ItemDesc;
    static std::function<int(int item_id)> UseSprite;
    static std::function<int(int item_id)> StartFrame;
    // Entry `index` of the running game's terrain table (512 codes); 0 outside it.
    static std::function<int(int index)> TerrainAt;
    // The simple name of an item (its noun without article or quantity).
    static std::function<std::string(int item_id)> SimpleObjectName;
    // String `number` of block `block` of the strings archive, "" when missing.
    static std::function<std::string(int block, int number)> GetString;
    // The object list kept for level `levelNo`, null when that level has none.
    static std::function<ObjectLoader*(int levelNo)> LevelObjectList;
    // Asks the world controller to rebuild the marked tiles after this frame.
    static std::function<void()> RequestWorldReRender;

    // The behaviours' side of binding a wand to its spell and a potion to its spell or trap: both records have
    // objects and the link between them is valid; the hook checks the behaviours and binds them.
    static std::function<void(ObjectLoaderInfo& wand, ObjectLoaderInfo& spell)> BindWand;
    static std::function<void(ObjectLoaderInfo& potion, ObjectLoaderInfo& linked)> BindPotion;

    // The object factory: builds the scene object of a record under `parent` at `position`.
    static std::function<engine::Ref<ObjectInteraction>(TileMap* tilemap, ObjectLoaderInfo& record,
                                                        std::vector<ObjectLoaderInfo>& objInfo,
                                                        engine::SceneObject* parent, glm::vec3 position)>
        CreateNewObject;
    // The world controller's flag that objects are being made from a list.
    static std::function<void(bool)> SetLoadingObjects;

    static void Reset();
};

} // namespace Hollowmark
