/*
 * Times the construction of the four rule-table loaders over files in a scratch folder, and the
 * ticking of a scene that holds thirty doors. Both benchmarks choose GK1 through static fields
 * before anything reads them, and both end with a reset of the engine's statics. The door scene is
 * put together by hand, with one level's object list and tile map under a switched-off world
 * controller.
 */
#include "core/CommonObjectDatLoader.h"
#include "core/GKClass.h"
#include "core/GameModel.h"
#include "core/ObjectDatLoader.h"
#include "core/ObjectPropLoader.h"
#include "core/TerrainDatLoader.h"
#include "fixtures/GameFolder.h"
#include "fixtures/SampleGame.h"
#include "fixtures/SampleSiblings.h"
#include "objects/DoorControl.h"
#include "objects/ObjectInteraction.h"
#include "objects/ObjectMasters.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/core/Engine.h"
#include "engine/core/Statics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>

using namespace Hollowmark;

namespace {

// The four rule tables of the sample game, read from their files as the world controller's start-up reads them.
void BM_ReadAllFourTableFiles(benchmark::State& state) {
    fixtures::GameFolder folder;
    // Voltan's table comes from its own sample folder; the reader reads it the same way.
    for (const auto& files : {fixtures::SampleGameFiles(), fixtures::SampleVoltanFiles()}) {
        for (const auto& [path, bytes] : files) {
            if (path.ends_with("TERRAIN.DAT") || path.ends_with("OBJECTS.DAT") || path.ends_with("COMOBJ.DAT") ||
                path.ends_with("OBJPROP.DAT")) {
                folder.Write(path, bytes);
            }
        }
    }
    // The loaders take no path, so the folder and the game kind must be in place before the first
    // one is constructed.
    GameModel::CurrentModel().BasePath = folder.BasePath();
    GKClass::_RES = GKClass::GAME_GK1;
    for (auto _ : state) {
        ObjectDatLoader objDat;
        CommonObjectDatLoader common;
        ObjectPropLoader props;
        TerrainDatLoader terrain;
        // SkipWithError does not leave the loop by itself, hence the break.
        if (!objDat.DataLoaded || !common.DataLoaded || !props.DataLoaded || !terrain.DataLoaded) {
            state.SkipWithError("a table file is missing");
            break;
        }
        // One value from each table goes into the sum, so all four results count as used.
        benchmark::DoNotOptimize(objDat.critterStats[3].Level + common.properties.size() + props.properties.size() +
                                 terrain.Terrain[300]);
    }
    engine::Statics::ResetAll();
}
BENCHMARK(BM_ReadAllFourTableFiles)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// One frame of a scene holding 30 closed doors and nothing else: the doors' own per-frame share.
void BM_FrameOfThirtyIdleDoors(benchmark::State& state) {
    GKClass::_RES = GKClass::GAME_GK1;
    GKEBase::_RES = GKClass::GAME_GK1;
    auto engine = std::make_unique<engine::Engine>();
    GameWorldController& world =
        engine->scene().CreateObject("GameWorldController").AddComponent<GameWorldController>();
    world.enabled(false);
    world.objectMaster = std::make_unique<ObjectMasters>();
    world.objectList.resize(1);
    world.objectList[0] = std::make_unique<ObjectLoader>();
    // Sized once, before the loop below stores pointers to its records; a later resize could leave
    // those pointers dangling.
    world.objectList[0]->objInfo.resize(1024);
    world.Tilemaps.resize(1);
    world.Tilemaps[0] = std::make_unique<TileMap>(0);
    world.LevelNo = 0;
    for (int k = 0; k < 30; ++k) {
        ObjectLoaderInfo& rec = world.objectList[0]->objInfo[static_cast<size_t>(400 + k)];
        rec.index = 400 + k;
        // Seven item ids in turn: door 0 gets 320, door 6 gets 326 and door 7 starts again at 320.
        rec.item_id = 320 + k % 7;
        rec.InUseFlag = 1;
        engine::SceneObject& door = engine->scene().CreateObject(DoorControl::DoorName(k, 5));
        door.transform().position({static_cast<float>(k) * 1.2f, 0.0f, 6.0f});
        ObjectInteraction& obj = door.AddComponent<ObjectInteraction>();
        obj.item_id = rec.item_id;
        obj.objectloaderinfo = &rec;
        obj.animationStarted = true;
        // Record and object point at each other before CreateDoor runs on the finished pair.
        rec.instance = &obj;
        door.AddComponent<DoorControl>();
        DoorControl::CreateDoor(door, obj);
    }
    // Three untimed frames take the doors' first-frame work out of the measurement.
    for (int f = 0; f < 3; ++f) {
        engine->Tick(0.02f);
    }
    for (auto _ : state) {
        engine->Tick(0.02f);
    }
    // The scene and its doors go first, while the statics are still as they were during the run.
    engine.reset();
    engine::Statics::ResetAll();
}
BENCHMARK(BM_FrameOfThirtyIdleDoors)->Unit(benchmark::kMicrosecond);

} // namespace
