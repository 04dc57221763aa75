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

// What the level model asks of other parts: the terrain table of the running game, the world controller's store
// of levels, the object factory and the behaviours' side of the bindings. Tests may replace any of them.
struct LevelServices {
    // Entry `index` of the running game's terrain table (512 codes); 0 outside it or without a table.
    static std::function<int(int index)> TerrainAt;
    // The object list kept for level `levelNo`, null when that level has none.
    static std::function<ObjectLoader*(int levelNo)> LevelObjectList;

    // The behaviours' side of binding a wand to its spell and a potion to its spell or trap: both records have
    // objects and the link between them is valid; the hook checks the behaviours and binds them.
    static std::function<void(ObjectLoaderInfo& wand, ObjectLoaderInfo& spell)> BindWand;
    static std::function<void(ObjectLoaderInfo& potion, ObjectLoaderInfo& linked)> BindPotion;

    // The object factory: builds the scene object of a record under `parent` at `position`.
    static std::function<engine::Ref<ObjectInteraction>(TileMap* tilemap, ObjectLoaderInfo& record,
                                                        std::vector<ObjectLoaderInfo>& objInfo,
                                                        engine::SceneObject* parent, glm::vec3 position)>
        CreateNewObject;

    static void Reset();
};

} // namespace Hollowmark
