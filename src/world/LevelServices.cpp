#include "world/LevelServices.h"

#include "engine/core/Statics.h"

namespace Hollowmark {

std::function<int(int)> LevelServices::ItemType;
std::function<std::string(int)> LevelServices::ItemDesc;
std::function<int(int)> LevelServices::UseSprite;
std::function<int(int)> LevelServices::StartFrame;
std::function<int(int)> LevelServices::TerrainAt;
std::function<std::string(int)> LevelServices::SimpleObjectName;
std::function<std::string(int, int)> LevelServices::GetString;
std::function<ObjectLoader*(int)> LevelServices::LevelObjectList;
std::function<void()> LevelServices::RequestWorldReRender;
std::function<void(ObjectLoaderInfo&, ObjectLoaderInfo&)> LevelServices::BindWand;
std::function<void(ObjectLoaderInfo&, ObjectLoaderInfo&)> LevelServices::BindPotion;
std::function<engine::Ref<ObjectInteraction>(TileMap*, ObjectLoaderInfo&, std::vector<ObjectLoaderInfo>&,
                                             engine::SceneObject*, glm::vec3)>
    LevelServices::CreateNewObject;
std::function<void(bool)> LevelServices::SetLoadingObjects;

void LevelServices::Reset() {
    ItemType = [](int) { return 0; };
    ItemDesc = [](int) { return std::string(); };
    UseSprite = [](int) { return 0; };
    StartFrame = [](int) { return 0; };
    TerrainAt = [](int) { return 0; };
    SimpleObjectName = [](int) { return std::string(); };
    GetString = [](int, int) { return std::string(); };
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
