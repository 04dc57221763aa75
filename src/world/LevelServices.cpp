#include "world/LevelServices.h"

#include "core/TerrainDatLoader.h"
#include "objects/ObjectInteraction.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"

#include "engine/core/Statics.h"

namespace Hollowmark {

std::function<int(int)> LevelServices::TerrainAt;
std::function<ObjectLoader*(int)> LevelServices::LevelObjectList;
std::function<void(ObjectLoaderInfo&, ObjectLoaderInfo&)> LevelServices::BindWand;
std::function<void(ObjectLoaderInfo&, ObjectLoaderInfo&)> LevelServices::BindPotion;
std::function<engine::Ref<ObjectInteraction>(TileMap*, ObjectLoaderInfo&, std::vector<ObjectLoaderInfo>&,
                                             engine::SceneObject*, glm::vec3)>
    LevelServices::CreateNewObject;

void LevelServices::Reset() {
    TerrainAt = [](int index) {
        const auto* world = GameWorldController::instance;
        return world && world->terrainData ? world->terrainData->At(index) : 0;
    };
    LevelObjectList = [](int levelNo) -> ObjectLoader* {
        auto* world = GameWorldController::instance;
        if (!world || levelNo < 0 || levelNo >= static_cast<int>(world->objectList.size())) {
            return nullptr;
        }
        return world->objectList[static_cast<size_t>(levelNo)].get();
    };
    BindWand = [](ObjectLoaderInfo&, ObjectLoaderInfo&) {};
    BindPotion = [](ObjectLoaderInfo&, ObjectLoaderInfo&) {};
    CreateNewObject = [](TileMap* map, ObjectLoaderInfo& record, std::vector<ObjectLoaderInfo>& list,
                         engine::SceneObject* parent, glm::vec3 position) {
        return engine::Ref<ObjectInteraction>(ObjectInteraction::CreateNewObject(map, record, list, parent, position));
    };
}

namespace {
const bool registered = [] {
    LevelServices::Reset();
    return engine::Statics::Register(&LevelServices::Reset);
}();
} // namespace

} // namespace Hollowmark
