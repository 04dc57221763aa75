#include "world/LevelServices.h"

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
    TerrainAt = [](int) { return 0; };
    LevelObjectList = [](int) -> ObjectLoader* { return nullptr; };
    BindWand = [](ObjectLoaderInfo&, ObjectLoaderInfo&) {};
    BindPotion = [](ObjectLoaderInfo&, ObjectLoaderInfo&) {};
    CreateNewObject = [](TileMap*, ObjectLoaderInfo&, std::vector<ObjectLoaderInfo>&, engine::SceneObject*, glm::vec3) {
        return engine::Ref<ObjectInteraction>();
    };
}

namespace {
const bool registered = [] {
    LevelServices::Reset();
    return engine::Statics::Register(&LevelServices::Reset);
}();
} // namespace

} // namespace Hollowmark
