// A level's first visit as play makes it: its blocks taken out of the archive (GK2: unpacked), the tile map and
// object list read, the clean-up, the switch's own steps, the meshes and colliders under the level anchors and the
// objects under the object marker, the previous level's pieces and objects destroyed and the colliders' shapes
// built; a frame of play runs between visits, untimed. The navigation step is the empty seam until it is built.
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
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include <sys/resource.h>

#include <fstream>
#include <string>

using fixtures::LevelArchiveWriter;
using fixtures::LevelBlockBuilder;
using Hollowmark::GameWorldController;

namespace {

constexpr int kLevels = 9;

// Every tile drawn and open to the air: open, diagonal and sloped tiles in turn (every shape the GK1 format
// holds), heights 0 to 30.
LevelBlockBuilder DenseLevel() {
    LevelBlockBuilder b = LevelBlockBuilder::FullLevel(7);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const int n = x * 64 + y;
            LevelBlockBuilder::Tile t;
            t.type = 1 + (x + 3 * y) % 9;
            t.floorHeight = (n * 7) % 16 * 2;
            t.floorTexture = n % 10;
            t.wallTexture = n % 60;
            b.SetTile(x, y, t);
        }
    }
    return b;
}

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
        ark.SetLevel(0, DenseLevel(), {}, {.compress = gk2});
        for (int level = 1; level < kLevels; ++level) {
            ark.SetLevel(level, LevelBlockBuilder::FullLevel(static_cast<uint32_t>(level + 1)), {}, {.compress = gk2});
        }
        folder.Write("DATA/LEV.ARK", ark.Bytes());
        Hollowmark::GameModel::CurrentModel().BasePath = folder.BasePath();

        // The objects of the game scene that a switch builds under, turned and named as the scene does.
        engine::Scene& scene = engine.scene();
        const char* layers[] = {"MapMesh", "Lava", "Ice", "Nothing", "GKObjects"};
        for (int i = 0; i < 5; ++i) {
            engine::Layers::SetName(8 + i, layers[i]);
        }
        const glm::quat frame = glm::quat_cast(glm::mat3(glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)));
        engine::SceneObject& levelModel = scene.CreateObject("LevelModel");
        engine::SceneObject& sceneryModel = scene.CreateObject("SceneryModel");
        for (engine::SceneObject* anchor : {&levelModel, &sceneryModel}) {
            anchor->layer(8);
            anchor->transform().rotation(frame);
        }
        world = &scene.CreateObject("GameWorldController").AddComponent<GameWorldController>();
        world->Lev_Ark_File_Selected = "DATA/LEV.ARK";
        world->SCD_Ark_File_Selected = "DATA/SCD.ARK";
        world->LevelModel = &levelModel;
        world->SceneryModel = &sceneryModel;
        world->_ObjectMarker = &scene.CreateObject("_ObjectMarker");
        world->InventoryMarker = &scene.CreateObject("InventoryMarker");
        engine.Tick(0.02f);
    }
    ~SwitchScene() {
        engine.scene().DestroyAll();
        engine::Statics::ResetAll();
        engine::SetLogHandler({});
        engine::files::SetPersistentDataPath(savedPersistentPath);
    }

    // The switch, the previous level's pieces and objects destroyed as the end of the frame destroys them, and
    // the new colliders' shapes built as the next physics step builds them.
    bool Visit(int16_t level) {
        const bool switched = world->SwitchLevel(level);
        engine.scene().FlushDestroys();
        engine::Physics::SyncTransforms();
        return switched;
    }
    // A frame of play between visits: the first physics step of the objects, their starts and updates.
    void Frame() { engine.Tick(0.02f); }
    void Forget(int16_t level) {
        world->Tilemaps[static_cast<size_t>(level)].reset();
        world->objectList[static_cast<size_t>(level)].reset();
    }

    std::string savedPersistentPath = engine::files::PersistentDataPath();
    fixtures::GameFolder folder;
    engine::Engine engine;
    GameWorldController* world = nullptr;
};

// Between two busy levels of the fixture archive, each visit a first one.
void FirstVisit(benchmark::State& state, LevelBlockBuilder::Game game) {
    SwitchScene s(game);
    s.Visit(1);
    int16_t target = 2;
    for (auto _ : state) {
        state.PauseTiming();
        s.Frame();
        s.Forget(target);
        state.ResumeTiming();
        benchmark::DoNotOptimize(s.Visit(target));
        target = static_cast<int16_t>(3 - target);
    }
    state.counters["objects"] = static_cast<double>(s.engine.scene().ObjectCount());
}

void BM_FirstVisitSwitchGK1(benchmark::State& state) {
    FirstVisit(state, LevelBlockBuilder::Game::GK1);
}
void BM_FirstVisitSwitchGK2Compressed(benchmark::State& state) {
    FirstVisit(state, LevelBlockBuilder::Game::GK2);
}

// The dense level's first visit, leaving a busy level whose pieces and objects the frame after the switch
// destroys.
void BM_FirstVisitOfTheDenseLevelGK1(benchmark::State& state) {
    SwitchScene s(LevelBlockBuilder::Game::GK1);
    for (auto _ : state) {
        state.PauseTiming();
        s.Visit(1);
        s.Frame();
        s.Forget(0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(s.Visit(0));
    }
    state.counters["objects"] = static_cast<double>(s.engine.scene().ObjectCount());
    state.counters["colliders"] = static_cast<double>(s.engine.physics().colliderCount());
    state.counters["bodies"] = static_cast<double>(s.engine.physics().bodyCount());
}

// The first switch of a game: the whole archive read, the store and every automap set up, then the level.
void BM_FirstSwitchOfAGameGK1(benchmark::State& state) {
    SwitchScene s(LevelBlockBuilder::Game::GK1);
    for (auto _ : state) {
        s.world->LevelNo = -1;
        benchmark::DoNotOptimize(s.Visit(1));
        state.PauseTiming();
        s.Frame();
        state.ResumeTiming();
    }
}

// The process's peak resident memory after every level of a GK1 archive was visited once, with a frame after
// each switch. Linux's peak counter is reset first, so the figure is this benchmark's own; run it alone for a
// figure free of the benchmarks before it where the reset is not available.
void BM_PeakMemoryAfterVisitingNineLevelsGK1(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream("/proc/self/clear_refs") << "5";
        state.ResumeTiming();
        SwitchScene s(LevelBlockBuilder::Game::GK1);
        for (int16_t level = 0; level < kLevels; ++level) {
            s.Visit(level);
            s.Frame();
        }
        state.PauseTiming();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_FirstVisitSwitchGK1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstVisitSwitchGK2Compressed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstVisitOfTheDenseLevelGK1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSwitchOfAGameGK1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemoryAfterVisitingNineLevelsGK1)->Unit(benchmark::kMillisecond)->Iterations(1);
