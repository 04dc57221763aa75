#include "world/LevelServices.h"

#include "engine/core/Statics.h"

namespace Hollowmark {

const ObjectMasters* LevelServices::ObjectTypeTable = nullptr;
std::function<int(int)> LevelServices::TerrainAt;
std::function<ObjectLoader*(int)> LevelServices::LevelObjectList;
std::function<void()> LevelServices::RequestWorldReRender;
std::function<void(ObjectLoaderInfo&, ObjectLoaderInfo&)> LevelServices::BindWand;
std::function<void(ObjectLoaderInfo&, ObjectLoaderInfo&)> LevelServices::BindPotion;
std::function<engine::Ref<ObjectInteraction>(TileMap*, ObjectLoaderInfo&, std::vector<ObjectLoaderInfo>&,
                                             engine::SceneObject*, glm::vec3)>
    LevelServices::CreateNewObject;
std::function<void(bool)> LevelServices::SetLoadingObjects;

void LevelServices::Reset() {
    ObjectTypeTable = nullptr;
    TerrainAt = [](int) { return 0; };
    LevelObjectList = [](int) -> ObjectLoader* { return nullptr; };
    RequestWorldReRender = [] {};
    BindWand = [](ObjectLoaderInfo&, ObjectLoaderInfo&) {};
    BindPotion = [](ObjectLoaderInfo&, ObjectLoaderInfo&) {};
    CreateNewObject = [](TileMap*, ObjectLoaderInfo&, std::vector<ObjectLoaderInfo>&, engine::SceneObject*, glm::vec3) {
        return engine::Ref<ObjectInteraction>();
    };
    SetLoadingObjects = [](bool) {};
}

namespace {
const bool registered = [] {
    LevelServices::Reset();
    return engine::Statics::Register(&LevelServices::Reset);
}();
} // namespace

} // namespace Hollowmark
