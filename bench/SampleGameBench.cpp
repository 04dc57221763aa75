// The sample game folder of the build, played headless: the start-up from an empty scene to the title menu, and
// the first visit of level 0 (its blocks, tile map, object list, clean-up, meshes, colliders and objects, and the
// navigation step once that is built).
#include "core/GameModel.h"
#include "fixtures/GameFolder.h"
#include "fixtures/SampleLevels.h"
#include "player/GKCharacter.h"
#include "shell/FirstPersonController.h"
#include "shell/InputManager.h"
#include "shell/MouseLook.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/input/InputAction.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderers.h"
#include "engine/render/null/NullRenderDevice.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <string>

using Hollowmark::GameWorldController;

namespace {

class SampleScene {
public:
    SampleScene() {
        engine::SetLogHandler([](engine::LogType, std::string_view) {});
        // The level reader rewrites its diagnostic listing there on every read, as in play.
        engine::files::SetPersistentDataPath(scratch.BasePath());
        UseSampleFolder();
    }
    ~SampleScene() {
        engine.scene().DestroyAll();
        engine::Statics::ResetAll();
        engine::SetLogHandler({});
        engine::files::SetPersistentDataPath(savedPersistentPath);
    }

    static void UseSampleFolder() { Hollowmark::GameModel::CurrentModel().BasePath = HM_SAMPLE_GAME_DIR; }

    // The game scene built and run for one frame: the world controller's start-up ends at the title menu.
    GameWorldController& StartUp() {
        Hollowmark::GameScene::Build(engine.scene());
        engine.Tick(1.0f / 60.0f);
        return *GameWorldController::instance;
    }

    // Back to an empty scene with fresh statics, as before the game scene is loaded.
    void Clear() {
        engine.scene().DestroyAll();
        engine.Tick(0.0f);
        engine::Statics::ResetAll();
        engine::files::SetPersistentDataPath(scratch.BasePath());
        UseSampleFolder();
    }

    std::string savedPersistentPath = engine::files::PersistentDataPath();
    fixtures::GameFolder scratch;
    engine::Engine engine;
};

void BM_SampleStartUpToTitleMenu(benchmark::State& state) {
    SampleScene s;
    for (auto _ : state) {
        GameWorldController& world = s.StartUp();
        benchmark::DoNotOptimize(world.AtMainMenu);
        state.PauseTiming();
        if (!world.AtMainMenu) {
            state.SkipWithError("the start-up did not reach the title menu");
        }
        s.Clear();
        state.ResumeTiming();
    }
}

void BM_SampleFirstVisitOfLevel0(benchmark::State& state) {
    SampleScene s;
    GameWorldController& world = s.StartUp();
    if (!world.SwitchLevel(1)) {
        state.SkipWithError("the sample game has no level 1");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        world.SwitchLevel(1); // leave level 0 for a level that stays visited
        world.Tilemaps[0].reset();
        world.objectList[0].reset();
        s.engine.Tick(0.0f); // the objects and pieces of the last visit go
        state.ResumeTiming();
        benchmark::DoNotOptimize(world.SwitchLevel(0, fixtures::sample::kStartTileX, fixtures::sample::kStartTileY));
        engine::Physics::SyncTransforms(); // the colliders' shapes, as the first step after the switch builds them
    }
}

// One frame of the player's own update on level 0, walking forward and turning, so that it circles in the start
// room: the movement request, the motor's move, the ground ray, the terrain step and the rest of the player's
// steps, and the two look components.
void BM_SamplePlayerFrame(benchmark::State& state) {
    SampleScene s;
    GameWorldController& world = s.StartUp();
    world.AtMainMenu = false;
    if (!world.SwitchLevel(0, fixtures::sample::kStartTileX, fixtures::sample::kStartTileY)) {
        state.SkipWithError("the sample game has no level 0");
        return;
    }
    Hollowmark::GKCharacter& player = *Hollowmark::GKCharacter::Instance;
    player.playerController->enabled(true);
    player.playerMotor->enabled(true);
    player.XAxis->enabled(true);
    player.YAxis->enabled(true);
    player.MouseLookEnabled = true;
    Hollowmark::Game::InputManager::SetCurrentInputType(Hollowmark::Game::InputManager::InputType::KeyboardMouse);
    auto& walk = *player.sceneObject().GetComponent<Hollowmark::Game::FirstPersonController>();
    for (int i = 0; i < 30; ++i) {
        s.engine.Tick(1.0f / 60.0f); // standing on the floor, under way
    }
    engine::Physics::SyncTransforms();
    engine::Time::deltaTime = 1.0f / 60.0f;
    // Set after the frames above, whose input stage feeds the actions from the (idle) devices.
    engine::InputActions::FindAction("Move")->SetValue({0.0f, 1.0f});
    engine::InputActions::FindAction("Look")->SetValue({10.0f, 0.0f});
    const glm::vec3 start = player.transform().position();
    for (auto _ : state) {
        walk.Update();
        player.playerMotor->Update();
        player.Update();
        player.XAxis->Update();
        player.YAxis->Update();
        benchmark::DoNotOptimize(player.transform().position());
    }
    if (!player.Grounded) {
        state.SkipWithError("the player left the floor");
    } else if (glm::length(player.transform().position() - start) < 0.01f && state.iterations() > 100) {
        state.SkipWithError("the player did not walk");
    }
}

// Level 0 entered at its start tile with its navigation surfaces built.
GameWorldController& EnterLevel0WithSurfaces(SampleScene& s) {
    GameWorldController& world = s.StartUp();
    world.SwitchLevel(0, fixtures::sample::kStartTileX, fixtures::sample::kStartTileY);
    for (int i = 0; i < 40 && !GameWorldController::NavMeshReady; ++i) {
        s.engine.Tick(0.1f);
    }
    return world;
}

// A path across level 0: from the start tile through the hall and up the long corridor to the den.
void BM_NavPathAcrossSampleLevel0(benchmark::State& state) {
    SampleScene s;
    GameWorldController& world = EnterLevel0WithSurfaces(s);
    engine::NavMeshSurface& land = *world.NavSurface(GameWorldController::NavLand);
    const glm::vec3 from =
        world.CurrentTileMap()->getTileVector(fixtures::sample::kStartTileX, fixtures::sample::kStartTileY);
    const glm::vec3 to = world.CurrentTileMap()->getTileVector(32, 46);
    engine::NavMeshPath path;
    for (auto _ : state) {
        benchmark::DoNotOptimize(land.CalculatePath(from, to, path));
    }
    state.counters["complete"] = path.status == engine::NavMeshPathStatus::PathComplete ? 1 : 0;
    state.counters["corners"] = static_cast<double>(path.corners.size());
}
BENCHMARK(BM_NavPathAcrossSampleLevel0)->Unit(benchmark::kMicrosecond);

// One crowd frame of 50 agents of level 0 walking from the great hall to the den.
void BM_NavCrowd50AgentsSampleLevel0(benchmark::State& state) {
    SampleScene s;
    GameWorldController& world = EnterLevel0WithSurfaces(s);
    engine::NavMeshSurface& land = *world.NavSurface(GameWorldController::NavLand);
    int walking = 0;
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 50; ++i) {
        engine::SceneObject& body = s.engine.scene().CreateObject("Agent");
        body.transform().position(world.CurrentTileMap()->getTileVector(27 + i % 11, 18 + i / 11));
        auto& agent = body.AddComponent<engine::NavMeshAgent>();
        agent.surface = &land;
        agents.push_back(&agent);
    }
    s.engine.Tick(0.1f);
    for (engine::NavMeshAgent* agent : agents) {
        walking += agent->SetDestination(world.CurrentTileMap()->getTileVector(32, 44)) ? 1 : 0;
    }
    s.engine.Tick(0.1f);
    engine::Time::deltaTime = 1.0f / 60.0f;
    for (auto _ : state) {
        land.Update();
    }
    state.counters["walking"] = walking;
}
BENCHMARK(BM_NavCrowd50AgentsSampleLevel0)->Unit(benchmark::kMicrosecond);

// The CPU side of one rendered frame of level 0 from the start tile with 16 point lights burning around the hall
// and the start room: the frame gathered from the scene, the draws planned and the lights chosen per camera (the
// null device does everything a GL device does but issue the calls).
void BM_SampleFrameWith16PointLights(benchmark::State& state) {
    SampleScene s;
    GameWorldController& world = s.StartUp();
    world.AtMainMenu = false;
    if (!world.SwitchLevel(0, fixtures::sample::kStartTileX, fixtures::sample::kStartTileY)) {
        state.SkipWithError("the sample game has no level 0");
        return;
    }
    for (int i = 0; i < 15; ++i) { // the player's own light is the sixteenth
        engine::SceneObject& torch = s.engine.scene().CreateObject("Torch");
        torch.transform().position(world.CurrentTileMap()->getTileVector(27 + (i % 5) * 2, 2 + (i / 5) * 8));
        torch.AddComponent<engine::PointLight>().range = 6.0f;
    }
    s.engine.Tick(1.0f / 60.0f);
    engine::NullRenderDevice device(1280, 720);
    size_t lights = 0;
    for (auto _ : state) {
        engine::RenderScene(device);
        lights = engine::PointLight::allLights().size();
    }
    state.counters["lights"] = static_cast<double>(lights);
    state.counters["chosen"] = device.lights().count;
    state.counters["draws"] = device.lastFrameStats().drawCalls;
}
BENCHMARK(BM_SampleFrameWith16PointLights)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK(BM_SamplePlayerFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SampleStartUpToTitleMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SampleFirstVisitOfLevel0)->Unit(benchmark::kMillisecond);
