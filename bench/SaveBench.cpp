// A save into a slot and its restore, with all nine GK1 levels visited and 60 carried objects: the level archive,
// the globals, the name and the player files written into a staging folder and switched in; the restore reads
// and checks them, reads the player file, switches to the saved level and puts the player there.
#include "conversation/BGlobals.h"
#include "core/GKClass.h"
#include "core/GKEBase.h"
#include "core/GameModel.h"
#include "creatures/Magic.h"
#include "fixtures/GameFolder.h"
#include "fixtures/LevelArchiveWriter.h"
#include "objects/ObjectInteraction.h"
#include "objects/ObjectMasters.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "player/SaveFolder.h"
#include "player/Skills.h"
#include "world/GameClock.h"
#include "world/GameWorldController.h"
#include "world/Quest.h"

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>

#include <string>

using fixtures::LevelArchiveWriter;
using fixtures::LevelBlockBuilder;
using namespace Hollowmark;

namespace {

constexpr int kLevels = 9;
constexpr int kCarried = 60;

// Building this is the costly part and happens outside the timed loops, once per call of a
// benchmark function; the library may call one several times while it settles the iteration count.
// Members are destroyed in reverse order, so the engine goes before the folder.
struct SaveScene {
    SaveScene() {
        engine::SetLogHandler([](engine::LogType, std::string_view) {});
        engine::files::SetPersistentDataPath(folder.BasePath());
        GKClass::_RES = GKClass::GAME_GK1;
        GKEBase::_RES = GKClass::GAME_GK1;
        LevelArchiveWriter ark(LevelBlockBuilder::Game::GK1);
        // Each level gets its own argument, 1 for level 0 up to 9 for level 8.
        for (int level = 0; level < kLevels; ++level) {
            ark.SetLevel(level, LevelBlockBuilder::FullLevel(static_cast<uint32_t>(level + 1)));
        }
        folder.Write("DATA/LEV.ARK", ark.Bytes());
        folder.Write("DATA/BABGLOBS.DAT", std::vector<uint8_t>(4 * 100, 8));
        GameModel::CurrentModel().BasePath = folder.BasePath();

        engine::Scene& scene = engine.scene();
        world = &scene.CreateObject("GameWorldController").AddComponent<GameWorldController>();
        // The same relative path the archive was written to above, under the folder that BasePath
        // names.
        world->Lev_Ark_File_Selected = "DATA/LEV.ARK";
        world->SCD_Ark_File_Selected = "DATA/SCD.ARK";
        world->bGenNavMeshes = false;
        // The object type table that the game's start-up reads: without it every record would be a creature.
        world->objectMaster = std::make_unique<ObjectMasters>();
        world->LevelModel = &scene.CreateObject("LevelModel");
        world->SceneryModel = &scene.CreateObject("SceneryModel");
        world->_ObjectMarker = &scene.CreateObject("_ObjectMarker");
        world->InventoryMarker = &scene.CreateObject("InventoryMarker");
        engine::SceneObject& body = scene.CreateObject("Gronk");
        body.AddComponent<Skills>();
        body.AddComponent<Magic>();
        auto& backpack = body.AddComponent<Container>();
        auto& inventory = body.AddComponent<PlayerInventory>();
        auto& player = body.AddComponent<GKCharacter>();
        // The components are linked by hand here. The backpack is both the player's container and
        // the one currently open, so the inventory starts at its top level.
        player.playerInventory = &inventory;
        inventory.playerContainer = &backpack;
        inventory.currentContainer = &backpack;
        Quest::instance = &scene.CreateObject("Quest").AddComponent<Quest>();
        GameClock::instance = &scene.CreateObject("GameClock").AddComponent<GameClock>();
        world->InitBGlobals(0);
        // Every level is entered once so that the save has nine visited levels to write. The flush
        // after each switch completes the pending destroys before the next level is entered.
        for (int16_t level = 0; level < kLevels; ++level) {
            world->SwitchLevel(level);
            scene.FlushDestroys();
        }
        // Ends on level 0, which makes it the current level when the first save is taken.
        world->SwitchLevel(0);
        scene.FlushDestroys();
        for (int i = 0; i < kCarried; ++i) {
            auto& obj = scene.CreateObject("carried_" + std::to_string(i), world->InventoryMarker.get())
                            .AddComponent<ObjectInteraction>();
            // With 60 objects the remainder never wraps: ids run from 1 for i = 0 to 60 for i =
            // 59. All hang under the inventory marker, but only the first eight also go into the
            // backpack, at indices 0 to 7.
            obj.item_id = 1 + i % 100;
            if (i < 8) {
                backpack.AddItemToContainer(&obj, i);
            }
        }
    }
    // The objects go first, while the statics they may use are still set and the log is still
    // silenced. The engine itself is a member and outlives this body.
    ~SaveScene() {
        engine.scene().DestroyAll();
        engine::Statics::ResetAll();
        engine::SetLogHandler({});
        engine::files::SetPersistentDataPath(savedPersistentPath);
    }

    // This initializer runs before the constructor body changes the path, so it holds the value to
    // restore.
    std::string savedPersistentPath = engine::files::PersistentDataPath();
    fixtures::GameFolder folder;
    engine::Engine engine;
    GameWorldController* world = nullptr;
};

void BM_SaveToSlotNineLevels60CarriedGK1(benchmark::State& state) {
    SaveScene s;
    for (auto _ : state) {
        // Every iteration names slot 0, so from the second on a save meets the one before it.
        benchmark::DoNotOptimize(SaveFolder::SaveToSlot(0, "bench"));
    }
}

void BM_RestoreFromSlotNineLevels60CarriedGK1(benchmark::State& state) {
    SaveScene s;
    // One untimed save gives the loop something to read; all iterations restore this same slot.
    SaveFolder::SaveToSlot(0, "bench");
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveFolder::RestoreFromSlot(0, "bench"));
        state.PauseTiming();
        // Pending destroys are carried out off the clock, so they neither pile up from one restore
        // to the next nor count towards its time.
        s.engine.scene().FlushDestroys();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_SaveToSlotNineLevels60CarriedGK1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreFromSlotNineLevels60CarriedGK1)->Unit(benchmark::kMillisecond);
