/*
 * Connects a level switch to geometry, object, navigation and inventory code through replaceable
 * std::function hooks. Reset fills all of them with forwarding defaults, once during static
 * initialisation and again whenever the registered callback is run, which drops any replacements.
 * The defaults keep no state of their own: they work on the world, map and list passed in, and on
 * GKClass::_RES.
 */
#include "world/LevelSwitchServices.h"

#include "core/TextureLoader.h"
#include "geometry/LevelMaterials.h"
#include "geometry/ShrineLava.h"
#include "geometry/TileMapRenderer.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"

#include "engine/core/Statics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark {

std::function<void(GameWorldController&, TileMap&, ObjectLoader*)> LevelSwitchServices::GenerateLevelFromTileMap;
std::function<void(ObjectLoader&, TileMap&, engine::SceneObject*)> LevelSwitchServices::RenderObjectList;
std::function<void(TileMap*, ObjectLoader*)> LevelSwitchServices::UpdateObjectList;
std::function<void(GameWorldController&)> LevelSwitchServices::StartNavMeshRebuild;
std::function<void(engine::SceneObject&)> LevelSwitchServices::InventoryEventOnLevelExit;
std::function<void(engine::SceneObject&)> LevelSwitchServices::InventoryEventOnLevelEnter;
std::function<void(GameWorldController&)> LevelSwitchServices::SetUpMaterials;
std::function<void(engine::SceneObject&)> LevelSwitchServices::AddShrineLava;

void LevelSwitchServices::Reset() {
    GenerateLevelFromTileMap = [](GameWorldController& world, TileMap& map, ObjectLoader* list) {
        // Both anchors are dereferenced below, so with either one unset the call builds nothing
        // and reports nothing.
        if (world.LevelModel && world.SceneryModel) {
            TileMapRenderer::GenerateLevelFromTileMap(*world.LevelModel, *world.SceneryModel, GKClass::_RES, map, list,
                                                      false);
        }
    };
    RenderObjectList = [](ObjectLoader& list, TileMap& map, engine::SceneObject* marker) {
        ObjectLoader::RenderObjectList(list, &map, marker);
    };
    UpdateObjectList = [](TileMap* map, ObjectLoader* list) { ObjectLoader::UpdateObjectList(map, list); };
    StartNavMeshRebuild = [](GameWorldController& world) { world.StartNavMeshRebuild(); };
    InventoryEventOnLevelExit = &GameWorldController::InventoryEventOnLevelExit;
    InventoryEventOnLevelEnter = &GameWorldController::InventoryEventOnLevelEnter;
    SetUpMaterials = [](GameWorldController& world) {
        // GKClass::_RES is read when the hook runs, not when Reset installs it, so the material
        // count follows the game selected by then. The loaders are lent as raw pointers.
        LevelMaterials::MakeMaterials(world.texLoader.get(), LevelMaterials::MaterialCount(GKClass::_RES));
        LevelMaterials::MakeObjectMaterials(world.TmObjArt.get(), world.DoorArt.get());
    };
    AddShrineLava = [](engine::SceneObject& volume) {
        volume.AddComponent<ShrineLava>();
        volume.AddComponent<engine::BoxCollider>().isTrigger(true);
    };
}

namespace {
// Has to follow the hook definitions above, since Reset assigns to them and statics in a file are
// constructed top to bottom.
const bool registered = [] {
    LevelSwitchServices::Reset();
    return engine::Statics::Register(&LevelSwitchServices::Reset);
}();
} // namespace

} // namespace Hollowmark
