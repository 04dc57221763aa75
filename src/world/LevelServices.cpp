/*
 * Gives every level model hook a callable default during static initialisation, so calling one
 * does not throw for an empty std::function. Reset is also registered with engine::Statics;
 * running it again discards any replacement a caller assigned.
 */
#include "world/LevelServices.h"

#include "objects/ObjectInteraction.h"
#include "world/ObjectLoader.h"

#include "engine/core/Statics.h"

namespace Hollowmark {

std::function<int(int)> LevelServices::TerrainAt;
std::function<void(ObjectLoaderInfo&, ObjectLoaderInfo&)> LevelServices::BindWand;
std::function<void(ObjectLoaderInfo&, ObjectLoaderInfo&)> LevelServices::BindPotion;
std::function<engine::Ref<ObjectInteraction>(TileMap*, ObjectLoaderInfo&, std::vector<ObjectLoaderInfo>&,
                                             engine::SceneObject*, glm::vec3)>
    LevelServices::CreateNewObject;

void LevelServices::Reset() {
    TerrainAt = [](int) { return 0; };
    BindWand = [](ObjectLoaderInfo&, ObjectLoaderInfo&) {};
    BindPotion = [](ObjectLoaderInfo&, ObjectLoaderInfo&) {};
    CreateNewObject = [](TileMap* map, ObjectLoaderInfo& record, std::vector<ObjectLoaderInfo>& list,
                         engine::SceneObject* parent, glm::vec3 position) {
        return engine::Ref<ObjectInteraction>(ObjectInteraction::CreateNewObject(map, record, list, parent, position));
    };
}

namespace {
// Must stay below the hook definitions: statics in one file are initialised in order, and Reset
// assigns to std::function objects that have to be constructed first.
const bool registered = [] {
    LevelServices::Reset();
    return engine::Statics::Register(&LevelServices::Reset);
}();
} // namespace

} // namespace Hollowmark
