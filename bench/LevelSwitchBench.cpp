// A level's first visit: its blocks taken out of the archive (GK2: unpacked), the tile map and object list
// read, the clean-up, and the switch's own steps. Headless: the geometry, object and navigation steps are the
// empty seams until their subsystems land.
#include "core/GKClass.h"
#include "core/GKEBase.h"
#include "core/GameModel.h"
#include "fixtures/GameFolder.h"
#include "fixtures/LevelArchiveWriter.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"

#include <benchmark/benchmark.h>

#include <string>

using fixtures::LevelArchiveWriter;
using fixtures::LevelBlockBuilder;
using Hollowmark::GameWorldController;

namespace {

struct SwitchScene {
    explicit SwitchScene(LevelBlockBuilder::Game game) {
        engine::SetLogHandler([](engine::LogType, std::string_view) {});
        // The level reader rewrites its diagnostic listing there on every read, as in play.
        engine::files::SetPersistentDataPath(folder.BasePath());
        const bool gk2 = game == LevelBlockBuilder::Game::GK2;
        const std::string& id = gk2 ? Hollowmark::GKClass::GAME_GK2 : Hollowmark::GKClass::GAME_GK1;
        Hollowmark::GKClass::_RES = id;
        Hollowmark::GKEBase::_RES = id;
        LevelArchiveWriter ark(game);
        for (int level : {0, 1}) {
            ark.SetLevel(level, LevelBlockBuilder::FullLevel(level + 1), {}, {.compress = gk2});
        }
        folder.Write("DATA/LEV.ARK", ark.Bytes());
        Hollowmark::GameModel::CurrentModel().BasePath = folder.BasePath();
        world = &engine.scene().CreateObject("GameWorldController").AddComponent<GameWorldController>();
        world->Lev_Ark_File_Selected = "DATA/LEV.ARK";
        world->SCD_Ark_File_Selected = "DATA/SCD.ARK";
        world->InventoryMarker = &engine.scene().CreateObject("InventoryMarker");
    }
    ~SwitchScene() {
        engine.scene().DestroyAll();
        engine::Statics::ResetAll();
        engine::SetLogHandler({});
        engine::files::SetPersistentDataPath(savedPersistentPath);
    }

    std::string savedPersistentPath = engine::files::PersistentDataPath();
    fixtures::GameFolder folder;
    engine::Engine engine;
    GameWorldController* world = nullptr;
};

void FirstVisit(benchmark::State& state, LevelBlockBuilder::Game game) {
    SwitchScene s(game);
    s.world->SwitchLevel(0);
    int16_t target = 1;
    for (auto _ : state) {
        state.PauseTiming();
        s.world->Tilemaps[target].reset();
        s.world->objectList[target].reset();
        state.ResumeTiming();
        benchmark::DoNotOptimize(s.world->SwitchLevel(target));
        target = static_cast<int16_t>(1 - target);
    }
}

void BM_FirstVisitSwitchGK1(benchmark::State& state) {
    FirstVisit(state, LevelBlockBuilder::Game::GK1);
}
void BM_FirstVisitSwitchGK2Compressed(benchmark::State& state) {
    FirstVisit(state, LevelBlockBuilder::Game::GK2);
}

// The first switch of a game: the whole archive read, the store and every automap set up, then the level.
void BM_FirstSwitchOfAGameGK1(benchmark::State& state) {
    SwitchScene s(LevelBlockBuilder::Game::GK1);
    for (auto _ : state) {
        s.world->LevelNo = -1;
        benchmark::DoNotOptimize(s.world->SwitchLevel(0));
    }
}

} // namespace

BENCHMARK(BM_FirstVisitSwitchGK1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstVisitSwitchGK2Compressed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSwitchOfAGameGK1)->Unit(benchmark::kMillisecond);
