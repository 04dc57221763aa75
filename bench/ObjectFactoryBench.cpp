// Building every object of a full level (1024 records) through the object factory, into the scene of a level
// switch: the world controller, its type table and the object marker.
#include "core/DataLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "fixtures/ArkWriter.h"
#include "fixtures/GameFolder.h"
#include "fixtures/LevelBlockBuilder.h"
#include "objects/ObjectInteraction.h"
#include "objects/ObjectMasters.h"
#include "world/GameWorldController.h"
#include "world/LevelServices.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using fixtures::LevelBlockBuilder;
using namespace Hollowmark;

namespace {

// The marker sits in the scene of the engine member, so the pointer is good only while this struct
// lives. The benchmark gets an empty scene by replacing the whole struct, never by clearing one.
struct LevelScene {
    engine::Engine engine;
    engine::SceneObject* marker = nullptr;

    LevelScene() {
        GameWorldController& world =
            engine.scene().CreateObject("GameWorldController").AddComponent<GameWorldController>();
        world.enabled(false);
        world.objectMaster = std::make_unique<ObjectMasters>();
        marker = &engine.scene().CreateObject("ObjectMarker");
        world._ObjectMarker = marker;
    }
};

} // namespace

static void BM_CreateLevelObjects(benchmark::State& state) {
    GKClass::_RES = GKClass::GAME_GK1;
    GKEBase::_RES = GKClass::GAME_GK1;
    const fixtures::TempFolder persistent("hm_bench_objects_");
    // Read before the next line overwrites it, and put back by the last statement, while the
    // temporary folder still exists: locals are destroyed only after that.
    const std::string savedPersistentPath = engine::files::PersistentDataPath();
    engine::files::SetPersistentDataPath(persistent.Path());
    LevelServices::TerrainAt = [](int) { return 0; };
    LevelServices::CreateNewObject = [](TileMap* tm, ObjectLoaderInfo& rec, std::vector<ObjectLoaderInfo>& list,
                                        engine::SceneObject* parent, glm::vec3 position) {
        return engine::Ref<ObjectInteraction>(ObjectInteraction::CreateNewObject(tm, rec, list, parent, position));
    };

    auto scene = std::make_unique<LevelScene>();
    const LevelBlockBuilder builder = LevelBlockBuilder::FullLevel(5);
    // The order of the Add calls fixes the block numbers that LoadGKBlock asks for below: level 0,
    // texture map 1, overlay 2. A block added in between would shift the later ones.
    fixtures::ArkWriter writer(fixtures::ArkWriter::Format::GK1);
    writer.Add(builder.LevelBlock(LevelBlockBuilder::Game::GK1));
    writer.Add(LevelBlockBuilder::TextureMapBlock(LevelBlockBuilder::Game::GK1, std::vector<int>(64, 7)));
    writer.Add(builder.OverlayBlock());
    const std::vector<uint8_t> ark = writer.Bytes();
    DataLoader::GKBlock lev, tex, ovl;
    DataLoader::LoadGKBlock(ark, 0, TileMap::LEVEL_BLOCK_SIZE, lev);
    DataLoader::LoadGKBlock(ark, 1, TileMap::TEXTURE_MAP_BLOCK_SIZE_GK1, tex);
    DataLoader::LoadGKBlock(ark, 2, TileMap::OVERLAY_BLOCK_SIZE, ovl);
    // Map and list are built once, untimed; each iteration passes the same two and only the scene
    // is new.
    TileMap map(0);
    ObjectLoader list;
    map.BuildTileMapGK(0, lev, tex, ovl);
    list.LoadObjectList(map, lev);

    size_t objects = 0;
    for (auto _ : state) {
        ObjectLoader::RenderObjectList(list, &map, scene->marker);
        state.PauseTiming();
        // Counted before the reset, which frees the marker along with its engine.
        objects = scene->marker->transform().childCount();
        // An explicit reset destroys the old engine before the next is constructed; the assignment
        // alone would construct the new one while the old still lives.
        scene.reset(); // the scene of the next level switch
        scene = std::make_unique<LevelScene>();
        state.ResumeTiming();
    }
    // The count of the last iteration, not a sum over all of them.
    state.counters["objects"] = static_cast<double>(objects);
    scene.reset();
    engine::files::SetPersistentDataPath(savedPersistentPath);
}
BENCHMARK(BM_CreateLevelObjects)->Unit(benchmark::kMillisecond);
