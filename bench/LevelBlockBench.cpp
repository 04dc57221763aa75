// Reading and writing back a full level: 64 x 64 tiles and 1024 records.
#include "core/DataLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "fixtures/ArkWriter.h"
#include "fixtures/GameFolder.h"
#include "fixtures/LevelBlockBuilder.h"
#include "objects/ObjectMasters.h"
#include "world/GameWorldController.h"
#include "world/LevelServices.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

using fixtures::LevelBlockBuilder;
using Hollowmark::DataLoader;
using Hollowmark::GKClass;
using Hollowmark::LevelServices;
using Hollowmark::ObjectLoader;
using Hollowmark::TileMap;

namespace {

bool UseMemoryFolder(bool diagnosticOnDisk) {
    return !diagnosticOnDisk && engine::files::IsDirectory("/dev/shm");
}

struct FullLevel {
    // Declared first, so the persistent path is put back only after the folder it named is gone: later benches
    // would otherwise write into it again.
    struct RestorePersistentPath {
        std::string saved = engine::files::PersistentDataPath();
        ~RestorePersistentPath() { engine::files::SetPersistentDataPath(saved); }
    } restorePersistentPath;
    fixtures::TempFolder persistent;
    engine::Engine engine; // the world controller holds the object type table
    std::vector<uint8_t> ark;
    DataLoader::GKBlock lev, tex, ovl;

    // `diagnosticOnDisk`: the listing that every read rewrites goes to the temporary folder's disk; otherwise to
    // a memory file system, which leaves the reader's own cost.
    explicit FullLevel(bool diagnosticOnDisk)
        : persistent("hm_bench_level_", UseMemoryFolder(diagnosticOnDisk) ? "/dev/shm" : "") {
        GKClass::_RES = GKClass::GAME_GK1;
        engine::files::SetPersistentDataPath(persistent.Path());
        engine.scene().CreateObject("GameWorldController").AddComponent<Hollowmark::GameWorldController>();
        Hollowmark::GameWorldController::instance->objectMaster = std::make_unique<Hollowmark::ObjectMasters>();
        LevelServices::TerrainAt = [](int) { return 0; };
        const LevelBlockBuilder builder = LevelBlockBuilder::FullLevel(5);
        fixtures::ArkWriter writer(fixtures::ArkWriter::Format::GK1);
        writer.Add(builder.LevelBlock(LevelBlockBuilder::Game::GK1));
        std::vector<int> entries(64, 7);
        writer.Add(LevelBlockBuilder::TextureMapBlock(LevelBlockBuilder::Game::GK1, entries));
        writer.Add(builder.OverlayBlock());
        ark = writer.Bytes();
        DataLoader::LoadGKBlock(ark, 0, TileMap::LEVEL_BLOCK_SIZE, lev);
        DataLoader::LoadGKBlock(ark, 1, TileMap::TEXTURE_MAP_BLOCK_SIZE_GK1, tex);
        DataLoader::LoadGKBlock(ark, 2, TileMap::OVERLAY_BLOCK_SIZE, ovl);
    }
};

} // namespace

static void BM_ReadFullLevel(benchmark::State& state) {
    FullLevel level(state.range(0) != 0);
    for (auto _ : state) {
        auto map = std::make_unique<TileMap>(0);
        auto list = std::make_unique<ObjectLoader>();
        map->BuildTileMapGK(0, level.lev, level.tex, level.ovl);
        list->LoadObjectList(*map, level.lev);
        benchmark::DoNotOptimize(list->objInfo.data());
    }
}
BENCHMARK(BM_ReadFullLevel)->ArgName("diagnosticOnDisk")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

static void BM_WriteFullLevel(benchmark::State& state) {
    FullLevel level(false);
    TileMap map(0);
    ObjectLoader list;
    map.BuildTileMapGK(0, level.lev, level.tex, level.ovl);
    list.LoadObjectList(map, level.lev);
    for (auto _ : state) {
        list.RebuildFreeLists();
        int64_t datalen = 0;
        benchmark::DoNotOptimize(map.TileMapToBytes(level.ark, datalen, &list));
    }
}
BENCHMARK(BM_WriteFullLevel)->Unit(benchmark::kMicrosecond);
