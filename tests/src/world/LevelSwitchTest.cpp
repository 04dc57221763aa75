/*
 * Runs GameWorldController's SwitchLevel against small level archives built by the tests and
 * checks what a switch does and in which order. Most tests write an archive of one-room levels
 * into a LevelWorld's folder, switch levels and then look at the player, the tile maps, the object
 * lists or the log. Where order matters, the static hooks of LevelSwitchServices are replaced by
 * lambdas that append to one list of strings, so the sequence across subsystems can be compared as
 * a whole. The first switch also sets the levels up, so many tests make one switch before the one
 * they examine. Static flags such as LoadingGame, EditorMode and NavMeshReady steer or reflect a
 * switch and are set directly.
 */
#include "world/GameWorldController.h"

#include "EngineTest.h"
#include "LevelWorld.h"
#include "TestSupport.h"
#include "WorldTestSupport.h"
#include "core/CritLoader.h"
#include "core/GKEBase.h"
#include "hud/AutoMap.h"
#include "objects/ObjectInteraction.h"
#include "player/GKCharacter.h"
#include "tools/KelldeepGenerator.h"
#include "tools/WhatTheHellIsSCD_ARK.h"
#include "fixtures/ArkWriter.h"
#include "fixtures/ScdArkWriter.h"
#include "engine/core/Files.h"
#include "traps/event_processor.h"
#include "world/LevelSwitchServices.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using fixtures::LevelArchiveWriter;
using fixtures::LevelBlockBuilder;
using Hollowmark::GameWorldController;
using Hollowmark::GKClass;
using Hollowmark::GKEBase;
using Hollowmark::LevelSwitchServices;
using Hollowmark::TileMap;
using world_test::LevelWorld;
using Game = LevelBlockBuilder::Game;

namespace {

// Rock with an open room from (10, 10) to (20, 20) whose floor lies at `height`.
LevelBlockBuilder Room(int height) {
    LevelBlockBuilder b;
    for (int x = 10; x <= 20; ++x) {
        for (int y = 10; y <= 20; ++y) {
            b.SetTile(x, y, {.type = TileMap::TILE_OPEN, .floorHeight = height, .wallTexture = 1});
        }
    }
    return b;
}

// An archive with a room on each of the given levels; the floor of level n lies at 2 + 2n.
LevelArchiveWriter Rooms(Game game, std::initializer_list<int> levels) {
    LevelArchiveWriter ark(game);
    for (int level : levels) {
        // The floor height differs by level, 2 on level 0 and 4 on level 1, so a player's height
        // shows which level's floor was used.
        ark.SetLevel(level, Room(2 + 2 * level));
    }
    return ark;
}

// Gives the position expected of a player placed on a tile. A tile is 1.2 units wide and 0.6 moves
// to its centre; a height step is 0.15 units, with 0.5 added for the player. The map's y becomes
// the scene's z. For example, tile (12, 14) at height 2 gives (15.0, 0.8, 17.4).
glm::vec3 OnTile(int x, int y, float height) {
    return {x * 1.2f + 0.6f, height * 0.15f + 0.5f, y * 1.2f + 0.6f};
}

// Compares by component with a small tolerance, because the positions come from float arithmetic
// that need not round the same way on both sides.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Counts the runs that the level switch asks of the scheduled events.
class CountingEvents : public Hollowmark::event_processor {
public:
    // The counter is held by reference, so the test can still read it after the processor has been
    // moved into the world. It must live as long as events may be processed.
    explicit CountingEvents(int& runs) : event_processor(""), runs_(runs) {}
    // Does not call the base version, so a run is counted and nothing else happens.
    void ProcessEvents() override { ++runs_; }

private:
    int& runs_;
};

// Collects the calls of all hooks in one list, which is what lets a test compare their order
// across subsystems. Recording starts only when a test calls Record, so tests that need the
// ordinary hooks leave it out.
class LevelSwitch : public EngineTest {
protected:
    // Records every call of the switch into the neighbouring subsystems.
    void Record() {
        // The lambdas capture this fixture, so they can only be used while the test object lives.
        LevelSwitchServices::InventoryEventOnLevelExit = [this](engine::SceneObject& o) {
            calls.push_back("exit " + o.name());
        };
        LevelSwitchServices::InventoryEventOnLevelEnter = [this](engine::SceneObject& o) {
            calls.push_back("enter " + o.name());
        };
        // A missing map is recorded as -1 instead of being dereferenced. Besides recording, this
        // hook rebuilds the list's free lists when it is given a list.
        LevelSwitchServices::UpdateObjectList = [this](TileMap* map, Hollowmark::ObjectLoader* list) {
            calls.push_back("write back " + std::to_string(map ? map->thisLevelNo : -1));
            if (list) {
                list->RebuildFreeLists();
            }
        };
        LevelSwitchServices::GenerateLevelFromTileMap = [this](GameWorldController&, TileMap& map,
                                                               Hollowmark::ObjectLoader*) {
            calls.push_back("tiles " + std::to_string(map.thisLevelNo));
        };
        // The suffix appears only when a marker is passed, so the expected strings also check that
        // the objects get a parent.
        LevelSwitchServices::RenderObjectList = [this](Hollowmark::ObjectLoader&, TileMap& map,
                                                       engine::SceneObject* marker) {
            calls.push_back("objects " + std::to_string(map.thisLevelNo) + (marker ? " under marker" : ""));
        };
        LevelSwitchServices::StartNavMeshRebuild = [this](GameWorldController&) { calls.push_back("navmesh"); };
    }
    // Hands over the calls made since the last check and empties the list, so each comparison
    // covers one switch. Calling it without using the result discards earlier calls.
    std::vector<std::string> Taken() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(LevelSwitch, eachSwitchLeavesTheOldLevelThenBuildsAndEntersTheNewOneInOrder) {
    LevelWorld w(Scene(), GKClass::GAME_GK1);
    w.WriteArchive(Rooms(Game::GK1, {0, 1}));
    w.Carry("wand");
    Record();

    ASSERT_TRUE(w.world.SwitchLevel(0));
    EXPECT_EQ(w.world.LevelNo, 0);
    ASSERT_NE(GKClass::CurrentTileMap(), nullptr);
    EXPECT_EQ(GKClass::CurrentTileMap()->thisLevelNo, 0);
    EXPECT_NE(GKClass::CurrentObjectList(), nullptr);
    EXPECT_NE(GKClass::CurrentAutoMap(), nullptr);
    // There is no level to leave on the first switch, so neither an exit event nor a write-back
    // comes first. The carried object hears its enter event before the tiles are built.
    EXPECT_EQ(Taken(), (Calls{"enter wand", "tiles 0", "objects 0 under marker", "navmesh"}));
    EXPECT_FALSE(GameWorldController::NavMeshReady);

    ASSERT_TRUE(w.world.SwitchLevel(1));
    EXPECT_EQ(Taken(),
              (Calls{"exit wand", "write back 0", "enter wand", "tiles 1", "objects 1 under marker", "navmesh"}));

    // The same level again: written back and drawn anew, its shape unchanged so the navigation stays.
    GameWorldController::NavMeshReady = true;
    ASSERT_TRUE(w.world.SwitchLevel(1));
    EXPECT_EQ(Taken(), (Calls{"exit wand", "write back 1", "enter wand", "tiles 1", "objects 1 under marker"}));
    // The recorded rebuild hook never sets the flag, so it was raised by hand above. That it is
    // still true shows that switching to the same level does not lower it.
    EXPECT_TRUE(GameWorldController::NavMeshReady);
}

TEST_F(LevelSwitch, theFirstSwitchOfAGameEmptiesTheCreatureAnimationStore) {
    LevelWorld w(Scene(), GKClass::GAME_GK1);
    w.WriteArchive(Rooms(Game::GK1, {0, 1}));
    // Fills a slot before any switch, so there is something for the first switch to clear.
    w.world.critsLoader[3] = std::make_unique<Hollowmark::CritLoader>(3);
    ASSERT_TRUE(w.world.SwitchLevel(0));
    for (const auto& set : w.world.critsLoader) {
        EXPECT_EQ(set, nullptr);
    }
    // Later switches keep what the level's creatures loaded.
    w.world.critsLoader[3] = std::make_unique<Hollowmark::CritLoader>(3);
    ASSERT_TRUE(w.world.SwitchLevel(1));
    EXPECT_NE(w.world.critsLoader[3], nullptr);
}

TEST_F(LevelSwitch, aRevisitedLevelIsTheOnePlayLeftNotARereadOne) {
    LevelWorld w(Scene(), GKClass::GAME_GK1);
    w.WriteArchive(Rooms(Game::GK1, {0, 1}));
    ASSERT_TRUE(w.world.SwitchLevel(0));
    // The raw pointer is kept to prove later that the same map object is still in use. A reread
    // level would be a different map without the changes made below.
    TileMap* first = w.world.Tilemaps[0].get();
    // The clean-up joins tiles into runs, so the room's corner tile has a length above 1
    // afterwards. In editor mode, where there is no clean-up, it stays 1.
    const int16_t runLength = first->Tiles[10][10].DimY;
    EXPECT_GT(runLength, 1) << "cleaned up on its first visit";
    // Stands for a change made during play; 20 cannot be mistaken for the archive's floor height
    // of 2.
    first->Tiles[15][15].floorHeight = 20;
    w.world.objectList[0]->objInfo[300].quality = 61;
    if (auto* object = w.world.objectList[0]->objInfo[300].instance.get()) {
        object->quality = 61; // the write-back takes the scene object's value
    }

    // Leaving level 0 writes its objects back, and the return must then find both the changed tile
    // and the changed quality.
    ASSERT_TRUE(w.world.SwitchLevel(1));
    ASSERT_TRUE(w.world.SwitchLevel(0));
    EXPECT_EQ(w.world.Tilemaps[0].get(), first);
    EXPECT_EQ(first->Tiles[15][15].floorHeight, 20);
    EXPECT_EQ(first->Tiles[10][10].DimY, runLength) << "not cleaned up twice";
    EXPECT_EQ(w.world.objectList[0]->objInfo[300].quality, 61);
}

TEST_F(LevelSwitch, theStartTileIsUsedOnceWithTheFloorHeightUnlessAHeightIsGiven) {
    LevelWorld w(Scene(), GKClass::GAME_GK1);
    w.WriteArchive(Rooms(Game::GK1, {0, 1}));
    struct Step {
        const char* name;
        int level, x, y, height; // x -1: no start tile; height -1: the three-argument form
        glm::vec3 expected;
    };
    const glm::vec3 unmoved = OnTile(12, 14, 2); // where the step before left the player
    // The steps build on each other and must stay in this order: the second expects the place the
    // first one left. In the third, height 10 gives y = 2.0 where the floor of level 0 would give
    // 0.8; in the fourth, the floor of level 1 is 4 and gives 1.1.
    const Step steps[] = {
        {"floor of level 0", 0, 12, 14, -1, OnTile(12, 14, 2)},
        {"no start tile keeps the position", 1, -1, -1, -1, unmoved},
        {"a given height", 0, 11, 13, 10, OnTile(11, 13, 10)},
        {"the three-argument form takes the floor again", 1, 16, 17, -1, OnTile(16, 17, 4)},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        bool switched = false;
        if (s.x < 0) {
            switched = w.world.SwitchLevel(static_cast<int16_t>(s.level));
        } else if (s.height < 0) {
            switched = w.world.SwitchLevel(static_cast<int16_t>(s.level), static_cast<int16_t>(s.x),
                                           static_cast<int16_t>(s.y));
        } else {
            switched = w.world.SwitchLevel(static_cast<int16_t>(s.level), static_cast<int16_t>(s.x),
                                           static_cast<int16_t>(s.y), static_cast<int16_t>(s.height));
        }
        ASSERT_TRUE(switched);
        ExpectNear(w.player.transform().position(), s.expected);
        if (s.x >= 0) {
            // The teleport position lies 0.4 below the player's transform. For the first step the
            // transform is at y = 0.8 and the teleport position at 0.4.
            ExpectNear(w.player.GetComponent<Hollowmark::GKCharacter>()->TeleportPosition,
                       s.expected - glm::vec3(0.0f, 0.4f, 0.0f));
        }
        // The start tile must be cleared after use, or the next switch without one would move the
        // player there again.
        EXPECT_EQ(w.world.startX, -1);
        EXPECT_EQ(w.world.startY, -1);
    }
}

TEST_F(LevelSwitch, carriedObjectsHearNoEnterEventWhileASaveIsRestored) {
    LevelWorld w(Scene(), GKClass::GAME_GK1);
    w.WriteArchive(Rooms(Game::GK1, {0, 1}));
    w.Carry("wand");
    w.Carry("torch");
    Record();
    ASSERT_TRUE(w.world.SwitchLevel(0));
    // Drops the calls of the first switch, which ran before the flag was set and so includes the
    // enter events.
    Taken();
    GameWorldController::LoadingGame = true;
    ASSERT_TRUE(w.world.SwitchLevel(1));
    // Only the enter events are held back during a restore. The old level is still left with exit
    // events and a write-back, and the new one is built as usual.
    EXPECT_EQ(Taken(),
              (Calls{"exit wand", "exit torch", "write back 0", "tiles 1", "objects 1 under marker", "navmesh"}));
}

TEST_F(LevelSwitch, gk2RunsTheScheduledEventsAfterEverySwitchButNotWhileRestoring) {
    LevelWorld w(Scene(), GKClass::GAME_GK2);
    w.WriteArchive(Rooms(Game::GK2, {0, 1}));
    ASSERT_TRUE(w.world.SwitchLevel(0));
    ASSERT_NE(w.world.events, nullptr) << "made by the set-up even without an event archive";
    int runs = 0;
    // Put in after the first switch because the set-up done there makes a processor of its own.
    w.world.events = std::make_unique<CountingEvents>(runs);

    ASSERT_TRUE(w.world.SwitchLevel(1));
    EXPECT_EQ(runs, 1);
    // A level of -1 is not a move: the events run, the call succeeds and the current level stays
    // 1.
    ASSERT_TRUE(w.world.SwitchLevel(-1));
    EXPECT_EQ(runs, 2) << "-1 only runs the events";
    EXPECT_EQ(w.world.LevelNo, 1);
    GameWorldController::LoadingGame = true;
    ASSERT_TRUE(w.world.SwitchLevel(0));
    EXPECT_EQ(runs, 2);
    // Cleared before editor mode is turned on, so the last switch shows that editor mode alone
    // keeps the events from running.
    GameWorldController::LoadingGame = false;
    GKEBase::EditorMode = true;
    ASSERT_TRUE(w.world.SwitchLevel(1));
    EXPECT_EQ(runs, 2);
}

TEST_F(LevelSwitch, gk2SwitchesRunTheEventArchivesRowsOnceForTheirLevelAndASetUpAnewBringsThemBack) {
    LevelWorld w(Scene(), GKClass::GAME_GK2);
    w.WriteArchive(Rooms(Game::GK2, {0, 1}));
    fixtures::ScdArkWriter scd;
    scd.AddBlock({fixtures::ScdArkWriter::Row::Of(1, 7, {})}); // a row of level 1 that only logs
    w.folder.Write("DATA/SCD.ARK", scd.Bytes());
    testing_support::LogCapture log;
    // The capture keeps every line since it was made, so this is a running total and the expected
    // values below add up over the switches.
    const auto runs = [&log] {
        return std::count(log.Lines().begin(), log.Lines().end(), std::string("Event type :7"));
    };
    ASSERT_TRUE(w.world.SwitchLevel(0));
    EXPECT_EQ(runs(), 0);
    ASSERT_TRUE(w.world.SwitchLevel(1));
    EXPECT_EQ(runs(), 1);
    ASSERT_TRUE(w.world.SwitchLevel(0));
    ASSERT_TRUE(w.world.SwitchLevel(1));
    EXPECT_EQ(runs(), 1) << "used up";

    // A restore sets the levels up anew and reads the archive again: the row is back.
    w.world.LevelNo = -1;
    // With LevelNo back at -1 the world counts as not set up, so this switch repeats the set-up.
    // The total rises from 1 to 2 as the row runs again.
    ASSERT_TRUE(w.world.SwitchLevel(1));
    EXPECT_EQ(runs(), 2);
}

TEST_F(LevelSwitch, aGK2SetUpDumpsTheEventArchiveAndAFirstVisitReportsItsListOnce) {
    testing_support::TempDir reports;
    // Redirects the persistent data path for this test and puts the old one back in the
    // destructor, even if an ASSERT returns early. The member initialiser saves the old path
    // before the constructor body changes it. Being declared after the temporary folder, it is
    // destroyed before that folder.
    struct ReportsFolder {
        std::string saved = engine::files::PersistentDataPath();
        // The data path is a subfolder, while the reports are looked for beside it, directly under
        // the temporary folder's path.
        explicit ReportsFolder(const std::string& folder) { engine::files::SetPersistentDataPath(folder + "data/"); }
        ~ReportsFolder() { engine::files::SetPersistentDataPath(saved); }
    } reportsFolder(reports.Path());
    LevelWorld w(Scene(), GKClass::GAME_GK2);
    w.WriteArchive(Rooms(Game::GK2, {0, 1}));
    fixtures::ArkWriter scd(fixtures::ArkWriter::Format::GK2);
    std::vector<uint8_t> block(326 + 16, 0);
    block[0] = 1;
    // This byte, the third after the first 326, is the 3 that both the table and the row report
    // are expected to show as the event type.
    block[326 + 2] = 3;
    scd.Add(block);
    w.folder.Write("DATA/SCD.ARK", scd.Bytes());
    auto& dump = Scene().CreateObject("Dump").AddComponent<Hollowmark::WhatTheHellIsSCD_ARK>();
    dump.DoTheThingThisCodeDoes = true;
    w.world.whatTheHellIsThatFileFor = &dump;
    w.world.CreateReports = true;

    ASSERT_TRUE(w.world.SwitchLevel(0));
    const auto table = engine::files::ReadAllText(reports.Path() + "_scd_ark.csv");
    ASSERT_TRUE(table.has_value());
    EXPECT_NE(table->find(",0,0,0,3,KillNPC,"), std::string::npos) << *table;
    const auto rows = engine::files::ReadAllText(reports.Path() + "_scd_report.txt");
    ASSERT_TRUE(rows.has_value()) << "the processor's report of the rows it holds";
    EXPECT_NE(rows->find("\nBlock 0 Row 0\n\tEvent Type = 3 Kill_NPC"), std::string::npos) << *rows;
    // A missing file becomes an empty text, so the search finds nothing and the check fails
    // cleanly instead of reading an empty optional.
    EXPECT_NE(engine::files::ReadAllText(reports.Path() + "_objectreport.xml").value_or("").find("level=\"0\""),
              std::string::npos);
    ASSERT_TRUE(w.world.SwitchLevel(1));
    EXPECT_NE(engine::files::ReadAllText(reports.Path() + "_objectreport.xml").value_or("").find("level=\"1\""),
              std::string::npos);
    // Deletes the report left by level 1, so that a file found after the next switch could only
    // have been written by that switch.
    engine::files::Remove(reports.Path() + "_objectreport.xml");
    ASSERT_TRUE(w.world.SwitchLevel(0));
    EXPECT_FALSE(engine::files::Exists(reports.Path() + "_objectreport.xml")) << "only a first visit reports";
}

TEST_F(LevelSwitch, aLevelTheArchiveDoesNotHoldIsRefusedAndPlayStaysWhereItIs) {
    LevelWorld w(Scene(), GKClass::GAME_GK1);
    LevelArchiveWriter ark = Rooms(Game::GK1, {0, 2});
    // Gives a second way to be incomplete: level 1 is absent altogether, while level 2 has its
    // level block but an empty texture block.
    ark.SetBlock(ark.TextureBlock(2), {.Empty = true}); // a level block without its texture map
    w.WriteArchive(ark);
    ASSERT_TRUE(w.world.SwitchLevel(0, 12, 12));
    const glm::vec3 where = w.player.transform().position();
    // Recording starts after the successful switch, so the list must stay empty through all the
    // refusals.
    Record();

    testing_support::LogCapture log;
    // Covers a level without data, one with half its data, one beyond the game's range and a
    // negative one other than -1. Each call also gives start tile (3, 3), which lies outside the
    // room, so a tile taken by mistake would show in the player's position.
    for (int level : {1, 2, 9, -2}) {
        EXPECT_FALSE(w.world.SwitchLevel(static_cast<int16_t>(level), 3, 3)) << level;
    }
    EXPECT_TRUE(log.Contains("level 1 has no tile map in the level archive; play stays on level 0")) << log.Joined();
    EXPECT_TRUE(log.Contains("level 2 has no tile map"));
    EXPECT_TRUE(log.Contains("GK1 has no level 9"));
    EXPECT_EQ(w.world.LevelNo, 0);
    // A refused level leaves its slot empty, so no half-loaded map stays behind.
    EXPECT_EQ(w.world.Tilemaps[1], nullptr);
    EXPECT_EQ(w.world.Tilemaps[2], nullptr);
    EXPECT_TRUE(Taken().empty()) << "nothing was left or built";
    EXPECT_EQ(w.world.startX, -1) << "a refused start tile does not wait for the next switch";
    ExpectNear(w.player.transform().position(), where);
}

TEST_F(LevelSwitch, gk1Level7GetsItsShrineLavaUnderTheScenery) {
    LevelWorld w(Scene(), GKClass::GAME_GK1);
    w.WriteArchive(Rooms(Game::GK1, {6, 7}));
    int volumes = 0;
    // The replacement hook only counts, so the object's name, place and size checked below come
    // from the switch itself.
    LevelSwitchServices::AddShrineLava = [&volumes](engine::SceneObject&) { ++volumes; };
    ASSERT_TRUE(w.world.SwitchLevel(6));
    EXPECT_EQ(volumes, 0);
    ASSERT_TRUE(w.world.SwitchLevel(7));
    EXPECT_EQ(volumes, 1);
    // Looked up under the scenery model, so the position and scale checked here are local to that
    // model.
    engine::Transform* lava = w.world.SceneryModel->transform().Find("ShrineLava");
    ASSERT_NE(lava, nullptr);
    ExpectNear(lava->localPosition(), glm::vec3(-39.0f, 39.61f, 0.402f));
    ExpectNear(lava->localScale(), glm::vec3(6.0f, 0.2f, 4.8f));
}

TEST_F(LevelSwitch, inEditorModeALevelIsNeitherCleanedUpNorWrittenBack) {
    LevelWorld w(Scene(), GKClass::GAME_GK1);
    w.WriteArchive(Rooms(Game::GK1, {0, 1}));
    Record();
    GKEBase::EditorMode = true;
    ASSERT_TRUE(w.world.SwitchLevel(0));
    ASSERT_TRUE(w.world.SwitchLevel(1));
    // Tile (40, 40) lies in solid rock far from the room, the kind of tile the clean-up would stop
    // drawing.
    EXPECT_TRUE(w.world.Tilemaps[0]->Tiles[40][40].Render) << "buried rock is still drawn";
    EXPECT_EQ(w.world.Tilemaps[0]->Tiles[10][10].DimY, 1);
    // Neither a write-back nor a navigation rebuild appears. Nothing is carried here, so the
    // absence of exit and enter events says nothing about editor mode.
    EXPECT_EQ(Taken(), (Calls{"tiles 0", "objects 0 under marker", "tiles 1", "objects 1 under marker"}));
}

TEST_F(LevelSwitch, theGeneratorGivesTheTileMapAndStartTileOfANewLevelWithoutObjects) {
    LevelWorld w(Scene(), GKClass::GAME_GK1);
    // The archive does hold a level 0, so the checks below can tell the generated map from one
    // that was read.
    w.WriteArchive(Rooms(Game::GK1, {0}));
    auto& generator = Scene().CreateObject("Generator").AddComponent<Hollowmark::KelldeepGenerator>();
    generator.Seed = 77;
    generator.startX = 3;
    generator.startY = 4;
    w.world.EnableKelldeepGenerator = true;
    // Called without a start tile, so the position checked below has to come from the generator's
    // own startX and startY.
    ASSERT_TRUE(w.world.SwitchLevel(0));
    const TileMap& map = *w.world.Tilemaps[0];
    EXPECT_EQ(map.TextureMapSize, 64) << "not the archive's level";
    for (int x = 0; x <= 63; ++x) {
        for (int y = 0; y <= 63; ++y) {
            // ASSERT ends the test at the first differing tile instead of reporting up to 4096 of
            // them.
            ASSERT_EQ(map.Tiles[x][y].tileType, generator.mappings(x, y).TileLayoutMap) << x << "," << y;
        }
    }
    EXPECT_EQ(generator.Seed, 77);
    const float floor = static_cast<float>(map.GetFloorHeight(3, 4));
    ExpectNear(w.player.transform().position(), OnTile(3, 4, floor));
    ExpectNear(w.world.StartPos, OnTile(3, 4, floor));
    // Every record of the list must be free, since a generated level comes without objects.
    for (const auto& record : w.world.objectList[0]->objInfo) {
        ASSERT_EQ(record.InUseFlag, 0) << record.index;
    }
}

TEST_F(LevelSwitch, theDemoReadsItsBareLevelAndTextureFiles) {
    LevelWorld w(Scene(), GKClass::GAME_GKDEMO);
    // The demo's files carry the number 13 but are reached as level 0. The floor height of 6 is
    // checked below to show that this file was read.
    w.folder.Write("DATA/LEVEL13.ST", Room(6).LevelBlock(Game::GK0));
    w.folder.Write("DATA/LEVEL13.TXM", LevelBlockBuilder::TextureMapBlock(Game::GK0, {}));
    ASSERT_TRUE(w.world.SwitchLevel(0, 15, 15));
    EXPECT_EQ(w.world.Tilemaps.size(), 1u);
    EXPECT_EQ(w.world.Tilemaps[0]->GetFloorHeight(15, 15), 6);
    ASSERT_NE(w.world.AutoMaps[0], nullptr);
    // The demo has a single level slot, so level 1 is refused.
    EXPECT_FALSE(w.world.SwitchLevel(1, 3, 3));
}

TEST_F(LevelSwitch, anArchiveThatCannotBeReadIsLoggedAndRefusedWithoutQuitting) {
    LevelWorld w(Scene(), GKClass::GAME_GK1);
    testing_support::LogCapture log;
    // No archive was written to the folder, so reading it fails during the first switch.
    EXPECT_FALSE(w.world.SwitchLevel(0));
    EXPECT_TRUE(log.Contains(w.folder.BasePath() + "DATA/LEV.ARK File not loaded")) << log.Joined();
    EXPECT_FALSE(Engine().quitRequested()) << "the player is sent back to the start screen instead";
    // The failed set-up leaves LevelNo at -1, so no level counts as current.
    EXPECT_EQ(w.world.LevelNo, -1);
}

TEST(GameWorldController, getWorldGroupsTheGK2LevelsAndLogsTheRest) {
    using Worlds = GameWorldController::Worlds;
    // GetWorld depends on the running game, so the game is chosen first and changed again at the
    // end.
    GKEBase::_RES = GKClass::GAME_GK2;
    // Levels 0 and 4 share a world, while the neighbours 47 and 48 lie on either side of a border
    // between two worlds.
    const std::pair<int, Worlds> cases[] = {
        {0, Worlds::Velmora}, {4, Worlds::Velmora},   {8, Worlds::PrisonTower}, {17, Worlds::Vazarir},
        {25, Worlds::Ice},    {33, Worlds::Vizuvov},  {47, Worlds::Academy},    {48, Worlds::Tomb},
        {58, Worlds::Pits},   {72, Worlds::Ethereal},
    };
    for (const auto& [level, world] : cases) {
        EXPECT_EQ(GameWorldController::GetWorld(level), world) << level;
    }
    // Made after the loop, so only the unknown level's message is captured and the whole log can
    // be compared with a single line.
    testing_support::LogCapture log;
    // Level 20 belongs to none of the GK2 groups and falls back to Ethereal with a log line. Under
    // GK1 the same number gives Velmora.
    EXPECT_EQ(GameWorldController::GetWorld(20), Worlds::Ethereal);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Unknown level/world"});
    GKEBase::_RES = GKClass::GAME_GK1;
    EXPECT_EQ(GameWorldController::GetWorld(20), Worlds::Velmora);
}
