// Creatures on the sample game's level 0: 64 of them built by the object factory in the great hall, half of them
// hostile and after the player, half wandering, all awake with their agents. One frame is every creature's
// update (waking, goals, path distance, movement requests, sprite choice), their animation steps and the land
// surface's crowd.
#include "core/GameModel.h"
#include "creatures/NPC.h"
#include "creatures/NPC_Animation.h"
#include "fixtures/GameFolder.h"
#include "fixtures/SampleLevels.h"
#include "objects/ObjectInteraction.h"
#include "objects/ObjectVerbs.h"
#include "player/GKCharacter.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"
#include "world/TileMap.h"

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>

#include <string>
#include <vector>

using Hollowmark::GameWorldController;
using Hollowmark::NPC;

namespace {

void BM_Creatures64OnLevel0Frame(benchmark::State& state) {
    engine::SetLogHandler([](engine::LogType, std::string_view) {});
    const std::string savedPersistentPath = engine::files::PersistentDataPath();
    fixtures::GameFolder scratch;
    engine::files::SetPersistentDataPath(scratch.BasePath());
    Hollowmark::GameModel::CurrentModel().BasePath = HM_SAMPLE_GAME_DIR;
    {
        engine::Engine engine;
        Hollowmark::GameScene::Build(engine.scene());
        engine.Tick(1.0f / 60.0f);
        GameWorldController& world = *GameWorldController::instance;
        world.AtMainMenu = false;
        world.SwitchLevel(0, 32, 22);
        for (int i = 0; i < 40 && !GameWorldController::NavMeshReady; ++i) {
            engine.Tick(0.1f);
        }
        Hollowmark::GKCharacter& player = *Hollowmark::GKCharacter::Instance;
        player.enabled(false); // it stands where it is put
        player.CameraPos = world.CurrentTileMap()->getTileVector(32, 22) + glm::vec3(0.0f, 1.4f, 0.0f);
        player.DetectionRange = 20.0f; // the hostile half notices at once
        // Tiles of the hall that the land surface covers, within waking range of the player.
        engine::NavMeshSurface& land = *world.NavSurface(GameWorldController::NavLand);
        std::vector<std::pair<int, int>> tiles;
        for (int y = 17; y <= 28 && tiles.size() < 64; ++y) {
            for (int x = 26; x <= 38 && tiles.size() < 64; ++x) {
                const glm::vec3 at = world.CurrentTileMap()->getTileVector(x, y);
                engine::NavMeshHit hit;
                if (glm::distance(at, player.CameraPos) < 9.0f && land.SamplePosition(at, hit, 0.2f, 1u)) {
                    tiles.push_back({x, y});
                }
            }
        }
        std::vector<NPC*> creatures;
        for (size_t i = 0; i < tiles.size(); ++i) {
            const auto [x, y] = tiles[i];
            Hollowmark::ObjectInteraction* obj = Hollowmark::ObjectVerbs::NewObject(
                i % 2 == 0 ? 70 : 67, 0, 0, 0, 2, GameWorldController::DynamicObjectMarker(),
                world.CurrentTileMap()->getTileVector(x, y));
            if (!obj) {
                break;
            }
            obj->npc_hp = 30;
            obj->npc_xhome = static_cast<int16_t>(x);
            obj->npc_yhome = static_cast<int16_t>(y);
            obj->npc_attitude = static_cast<int16_t>(i % 2 == 0 ? 0 : 3);
            obj->npc_goal = static_cast<int16_t>(i % 2 == 0 ? 1 : 2);
            if (NPC* npc = obj->GetComponent<NPC>()) {
                creatures.push_back(npc);
            }
        }
        for (int i = 0; i < 30; ++i) {
            engine.Tick(1.0f / 30.0f); // awake, with agents, under way
        }
        int agents = 0;
        for (NPC* npc : creatures) {
            agents += npc->Agent ? 1 : 0;
        }
        engine::Time::deltaTime = 1.0f / 60.0f;
        for (auto _ : state) {
            for (NPC* npc : creatures) {
                npc->Update();
                npc->newAnim->Update();
            }
            land.Update();
        }
        state.counters["creatures"] = static_cast<double>(creatures.size());
        state.counters["agents"] = agents;
        if (creatures.size() < 64 || agents < 64) {
            const std::string error =
                "only " + std::to_string(creatures.size()) + " creatures, " + std::to_string(agents) + " with agents";
            state.SkipWithError(error.c_str());
        }
        engine.scene().DestroyAll();
    }
    engine::Statics::ResetAll();
    engine::SetLogHandler({});
    engine::files::SetPersistentDataPath(savedPersistentPath);
}
BENCHMARK(BM_Creatures64OnLevel0Frame)->Unit(benchmark::kMicrosecond);

} // namespace
