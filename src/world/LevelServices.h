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

// Calls from the level model into code that sits above it. Each hook says why it is one; the defaults answer as
// empty tables would.
struct LevelServices {
    // Entry `index` of the running game's terrain table (512 codes); 0 outside it. A hook: the world controller
    // points it at its table when it reads one; until then every tile answers 0.
    static std::function<int(int index)> TerrainAt;

    // The behaviours' side of binding a wand to its spell and a potion to its spell or trap: both records have
    // objects and the link between them is valid; the hook checks the behaviours and binds them. A hook: the wand
    // and potion behaviours do not bind anything yet.
    static std::function<void(ObjectLoaderInfo& wand, ObjectLoaderInfo& spell)> BindWand;
    static std::function<void(ObjectLoaderInfo& potion, ObjectLoaderInfo& linked)> BindPotion;

    // The object factory: builds the scene object of a record under `parent` at `position`. A hook so that the
    // level reader's tests can stand in for the factory and watch which records it builds.
    static std::function<engine::Ref<ObjectInteraction>(TileMap* tilemap, ObjectLoaderInfo& record,
                                                        std::vector<ObjectLoaderInfo>& objInfo,
                                                        engine::SceneObject* parent, glm::vec3 position)>
        CreateNewObject;

    static void Reset();
};

} // namespace Hollowmark
