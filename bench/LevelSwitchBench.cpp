// A level's first visit as play makes it: its blocks taken out of the archive (GK2: unpacked), the tile map and
// object list read, the clean-up, the switch's own steps, the meshes and colliders under the level anchors and the
// objects under the object marker, the previous level's pieces and objects destroyed and the colliders' shapes
// built; a frame of play runs between visits, untimed. The game-scene benchmarks run the whole game scene of play
// over the sample game's files with the bench archive in place of its levels: the object types, art, player, HUD
// and the navigation rebuild's start are those of play.
#include "core/GKClass.h"
#include "core/GKEBase.h"
#include "core/GameModel.h"
#include "fixtures/GameFolder.h"
#include "fixtures/LevelArchiveWriter.h"
#include "geometry/LevelMaterials.h"
#include "objects/ObjectMasters.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RenderPlan.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
            t.firstObject = b.FirstObject(x, y); // the objects stay on their tiles, as in a real level
            b.SetTile(x, y, t);
        }
    }
    return b;
}

// The dense level as level 0, busy levels after it.
std::vector<uint8_t> BenchArchive(LevelBlockBuilder::Game game) {
    const bool gk2 = game == LevelBlockBuilder::Game::GK2;
    LevelArchiveWriter ark(game);
    ark.SetLevel(0, DenseLevel(), {}, {.compress = gk2});
    for (int level = 1; level < kLevels; ++level) {
        ark.SetLevel(level, LevelBlockBuilder::FullLevel(static_cast<uint32_t>(level + 1)), {}, {.compress = gk2});
    }
    return ark.Bytes();
}

// What both kinds of scene share: a game folder that the level reader's diagnostic listing also goes to (as in
// play, it is rewritten on every read), the engine, and the visits.
struct VisitScene {
    VisitScene() {
        engine::SetLogHandler([](engine::LogType, std::string_view) {});
        engine::files::SetPersistentDataPath(folder.BasePath());
    }
    ~VisitScene() {
        engine.scene().DestroyAll();
        engine::Statics::ResetAll();
        engine::SetLogHandler({});
        engine::files::SetPersistentDataPath(savedPersistentPath);
    }

    // The switch, the previous level's pieces and objects destroyed as the end of the frame destroys them, and
    // the new colliders' shapes built as the next physics step builds them.
    [[gnu::noinline]] bool Visit(int16_t level) {
        const bool switched = world->SwitchLevel(level);
        engine.scene().FlushDestroys();
        engine::Physics::SyncTransforms();
        return switched;
    }
    // The next visit of the level is a first one.
    void Forget(int16_t level) {
        world->Tilemaps[static_cast<size_t>(level)].reset();
        world->objectList[static_cast<size_t>(level)].reset();
    }

    std::string savedPersistentPath = engine::files::PersistentDataPath();
    fixtures::GameFolder folder;
    engine::Engine engine;
    GameWorldController* world = nullptr;
};

struct SwitchScene : VisitScene {
    explicit SwitchScene(LevelBlockBuilder::Game game) {
        const bool gk2 = game == LevelBlockBuilder::Game::GK2;
        const std::string& id = gk2 ? Hollowmark::GKClass::GAME_GK2 : Hollowmark::GKClass::GAME_GK1;
        Hollowmark::GKClass::_RES = id;
        Hollowmark::GKEBase::_RES = id;
        folder.Write("DATA/LEV.ARK", BenchArchive(game));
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
        // The object type table that the game's start-up reads: without it every record would be a creature.
        world->objectMaster = std::make_unique<Hollowmark::ObjectMasters>();
        engine.Tick(0.02f);
    }
    // A frame of play between visits: the first physics step of the objects, their starts and updates.
    void Frame() { engine.Tick(0.02f); }
};

// The game scene of play over a copy of the sample game's files whose level archive is the bench's (GK1), started
// up to the title menu.
struct GameSwitchScene : VisitScene {
    GameSwitchScene() {
        std::filesystem::copy(HM_SAMPLE_GAME_DIR, folder.BasePath(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        folder.Write("DATA/LEV.ARK", BenchArchive(LevelBlockBuilder::Game::GK1));
        Hollowmark::GameModel::CurrentModel().BasePath = folder.BasePath();
        Hollowmark::GameScene::Build(engine.scene());
        engine.Tick(1.0f / 60.0f);
        world = GameWorldController::instance;
    }
    bool Ready() const { return world && world->AtMainMenu && world->objectMaster; }

    void Frame() { engine.Tick(1.0f / 60.0f); }
    // Play on the dense level: its navigation surfaces built, the frames after the switch run.
    bool EnterDenseLevel() {
        if (!Ready() || !Visit(0)) {
            return false;
        }
        world->AtMainMenu = false;
        for (int i = 0; i < 600 && !GameWorldController::NavMeshReady; ++i) {
            Frame();
        }
        for (int i = 0; i < 10; ++i) {
            Frame();
        }
        return true;
    }
};

// The process's peak resident set (VmHWM), in MB, and its reset; the reset is Linux's and may be refused.
double PeakResidentMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}
void ResetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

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

// How the game scene enters the dense level from a busy level.
enum class Entry {
    Play,     // a first visit in play, with the level materials made when the game began
    Restored, // the first level of a restored game: the archive, store and automaps set up again and copies of
              // the level materials made when the game began
    Cold,     // the first level of a game whose level materials were never made: every level texture decoded
};

// The dense level's first visit in the game scene of play, leaving a busy level; the frames between visits run
// untimed.
void FirstVisitOfTheDenseLevelInTheGameScene(benchmark::State& state, Entry entry) {
    GameSwitchScene s;
    if (!s.Ready()) {
        state.SkipWithError("the game scene did not reach the title menu");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        s.Visit(1);
        s.Frame();
        s.Forget(0);
        if (entry != Entry::Play) {
            s.world->LevelNo = -1;
        }
        if (entry == Entry::Cold) {
            Hollowmark::LevelMaterials::ForgetMadeMaterials();
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(s.Visit(0));
        state.PauseTiming();
        s.Frame();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(s.engine.scene().ObjectCount());
    state.counters["level_objects"] = static_cast<double>(s.world->_ObjectMarker->transform().childCount());
    state.counters["colliders"] = static_cast<double>(s.engine.physics().colliderCount());
    state.counters["bodies"] = static_cast<double>(s.engine.physics().bodyCount());
}
void BM_FirstVisitOfTheDenseLevelGameSceneGK1(benchmark::State& state) {
    FirstVisitOfTheDenseLevelInTheGameScene(state, Entry::Play);
}
void BM_RestoredGameToTheDenseLevelGameSceneGK1(benchmark::State& state) {
    FirstVisitOfTheDenseLevelInTheGameScene(state, Entry::Restored);
}
void BM_ColdFirstSwitchToTheDenseLevelGameSceneGK1(benchmark::State& state) {
    FirstVisitOfTheDenseLevelInTheGameScene(state, Entry::Cold);
}

// What the player feels on entering the dense level from a busy one: the switch (the previous level's teardown
// included), then every frame until play is steady (the first physics steps over the new pieces, the bodies
// settling, the navigation surfaces built and declared ready, and ten frames more), each timed on its own. The
// iteration's time is the worst of them; leaving for the busy level and settling there is not timed.
void BM_EnterDenseLevelWorstFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto msSince = [](Clock::time_point t) {
        return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
    };
    GameSwitchScene s;
    if (!s.Ready()) {
        state.SkipWithError("the game scene did not reach the title menu");
        return;
    }
    s.world->AtMainMenu = false;
    double switchMs = 0.0;
    double worstAfterMs = 0.0;
    int worstFrame = 0;
    int frames = 0;
    for (auto _ : state) {
        if (!s.Visit(1)) {
            state.SkipWithError("the switch to the busy level was refused");
            return;
        }
        for (int i = 0; i < 600 && !GameWorldController::NavMeshReady; ++i) {
            s.Frame();
        }
        s.Forget(0);
        const Clock::time_point start = Clock::now();
        const bool switched = s.Visit(0);
        switchMs = msSince(start);
        if (!switched) {
            state.SkipWithError("the switch to the dense level was refused");
            return;
        }
        worstAfterMs = 0.0;
        int steady = 0;
        for (frames = 0; frames < 600 && steady < 10; ++frames) {
            const Clock::time_point t = Clock::now();
            s.Frame();
            if (const double ms = msSince(t); ms > worstAfterMs) {
                worstAfterMs = ms;
                worstFrame = frames + 1;
            }
            steady += GameWorldController::NavMeshReady ? 1 : 0;
        }
        if (steady < 10) {
            state.SkipWithError("the navigation surfaces were not ready ten seconds after the switch");
            return;
        }
        state.SetIterationTime(std::max(switchMs, worstAfterMs) / 1000.0);
    }
    state.counters["switch_ms"] = switchMs;
    state.counters["worst_after_switch_ms"] = worstAfterMs;
    state.counters["worst_frame_no"] = worstFrame;
    state.counters["frames"] = frames;
}

// One engine tick of play on the dense level with nothing moving but the player standing: its pieces, objects,
// creatures, the player and the HUD. What an idle world costs.
void BM_GameSceneTickIdle(benchmark::State& state) {
    GameSwitchScene s;
    if (!s.EnterDenseLevel()) {
        state.SkipWithError("the dense level was not entered");
        return;
    }
    for (auto _ : state) {
        s.Frame();
    }
}

// The same with 50 bodies in flight over the level, each turning back every second.
void BM_GameSceneTickMoving(benchmark::State& state) {
    GameSwitchScene s;
    if (!s.EnterDenseLevel()) {
        state.SkipWithError("the dense level was not entered");
        return;
    }
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < 50; ++i) {
        engine::SceneObject& o = s.engine.scene().CreateObject("mover");
        o.transform().position({1.2f * static_cast<float>(4 + i), 6.0f, 1.2f * static_cast<float>(4 + (i * 7) % 50)});
        o.AddComponent<engine::SphereCollider>().radius(0.2f);
        auto& rb = o.AddComponent<engine::Rigidbody>();
        rb.useGravity = false;
        rb.drag = 0.0f;
        bodies.push_back(&rb);
    }
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 60 == 0) {
            const float sign = (frame / 60) % 2 == 0 ? 1.0f : -1.0f;
            for (engine::Rigidbody* rb : bodies) {
                rb->velocity = {2.0f * sign, 0.0f, 1.0f * sign};
            }
        }
        s.Frame();
    }
    int awake = 0;
    for (engine::Rigidbody* rb : bodies) {
        awake += rb->IsSleeping() ? 0 : 1;
    }
    state.counters["moving"] = awake;
    if (awake < 50) {
        state.SkipWithError("not every body was moving");
    }
}

// A frame's render planning on the dense level in play: the frame gathered from the scene (pieces, object sprites,
// the HUD's canvas) and every camera's draws culled and ordered.
void BM_RenderPlanOnTheDenseLevelGameSceneGK1(benchmark::State& state) {
    GameSwitchScene s;
    if (!s.EnterDenseLevel()) {
        state.SkipWithError("the dense level was not entered");
        return;
    }
    engine::RenderPlan plan;
    engine::RenderFrame frame;
    size_t draws = 0;
    for (auto _ : state) {
        engine::BuildRenderFrame(frame, 1280, 720);
        plan.Build(frame);
        draws = 0;
        for (const auto& camera : plan.cameras()) {
            draws += camera.drawCount;
        }
        benchmark::DoNotOptimize(draws);
    }
    state.counters["draws"] = static_cast<double>(draws);
}

// The process's peak resident memory after every level of the GK1 bench archive was visited once in the game
// scene of play, with frames after each switch. Linux's peak counter is reset first, so the figure is this
// benchmark's own; run it alone for a figure free of the benchmarks before it where the reset is refused.
void BM_PeakMemoryAfterVisitingNineLevelsGK1(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeakResident();
        state.ResumeTiming();
        GameSwitchScene s;
        for (int16_t level = 0; level < kLevels; ++level) {
            s.Visit(level);
            for (int i = 0; i < 3; ++i) {
                s.Frame();
            }
        }
        state.PauseTiming();
        state.counters["peak_MB"] = PeakResidentMB();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_FirstVisitSwitchGK1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstVisitSwitchGK2Compressed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstVisitOfTheDenseLevelGK1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSwitchOfAGameGK1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstVisitOfTheDenseLevelGameSceneGK1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoredGameToTheDenseLevelGameSceneGK1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdFirstSwitchToTheDenseLevelGameSceneGK1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterDenseLevelWorstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GameSceneTickIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameSceneTickMoving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderPlanOnTheDenseLevelGameSceneGK1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeakMemoryAfterVisitingNineLevelsGK1)->Unit(benchmark::kMillisecond)->Iterations(1);
