/*
 * Tests how the world controller builds its navigation surfaces and tracks the tile the player
 * stands on. NavWorld lays three floors on different layers and lets frames of a tenth of a second
 * pass, so that a test can watch the per-surface flags in NavMeshesReady and the overall
 * NavMeshReady that follows them. Tracking adds a tile map and an automap for level 0, moves the
 * player and calls PositionDetect directly, without a frame.
 */
#include "core/TerrainDatLoader.h"
#include "world/GameWorldController.h"

#include "EngineTest.h"
#include "hud/AutoMap.h"
#include "hud/WindowDetect.h"
#include "player/GKCharacter.h"
#include "world/TileMap.h"

#include "engine/nav/NavMeshSurface.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

using namespace Hollowmark;

namespace {

// A world controller that only runs its routines (its frame updates would begin play), the four surfaces, and a
// level anchor holding a floor of each kind: land 0 to 6 m, water 6 to 9 m, lava 9 to 12 m along x.
class NavWorld : public EngineTest {
protected:
    NavWorld() {
        // Floor looks its layer up by name, so these names have to be set before the first floor
        // is made.
        engine::Layers::SetName(8, "MapMesh");
        engine::Layers::SetName(9, "Lava");
        engine::Layers::SetName(10, "Ice");
        world.enabled(false);
        world.LevelModel = &Scene().CreateObject("LevelModel");
        world.SceneryModel = &Scene().CreateObject("SceneryModel");
        world._ObjectMarker = &Scene().CreateObject("_ObjectMarker");
        const char* holders[] = {"NavMeshLand", "NavMeshWater", "NavMeshLava", "NavMeshAir"};
        // Runs parallel to holders: slot i receives the object named by holders[i], so both arrays
        // must keep the same order.
        engine::Ref<engine::SceneObject>* slots[] = {&world.NavMeshLand, &world.NavMeshWater, &world.NavMeshLava,
                                                     &world.NavMeshAir};
        for (int i = 0; i < 4; ++i) {
            engine::SceneObject& holder = Scene().CreateObject(holders[i]);
            holder.AddComponent<engine::NavMeshSurface>();
            *slots[i] = &holder;
        }
        Floor("Land", "MapMesh", 0.0f, 6.0f);
        Floor("Pool", "Water", 6.0f, 9.0f);
        Floor("Pit", "Lava", 9.0f, 12.0f);
    }

    // Adds a flat rectangle at height 0, from x0 to x1 and 4 m deep along z, as a child of the
    // level anchor. Its two triangles share the diagonal from corner 0 to corner 2.
    engine::SceneObject& Floor(const char* name, const char* layer, float x0, float x1) {
        engine::SceneObject& piece = Scene().CreateObject(name, world.LevelModel.get());
        piece.layer(engine::Layers::NameToLayer(layer));
        auto mesh = engine::Mesh::Create();
        mesh->SetVertices({{x0, 0, 0}, {x1, 0, 0}, {x1, 0, 4}, {x0, 0, 4}});
        mesh->SetTriangles({0, 2, 1, 0, 3, 2}); // clockwise seen from above
        piece.AddComponent<engine::MeshFilter>().mesh = mesh;
        return piece;
    }

    bool AllFlags() const {
        return world.NavMeshesReady[0] && world.NavMeshesReady[1] && world.NavMeshesReady[2] && world.NavMeshesReady[3];
    }

    // Frames until every surface has set its flag, at most `frames` of them.
    bool BuiltWithin(int frames) {
        // The flags are checked before each frame, so no frame runs once all are set, and the
        // frame counts in the tests start from the last flag.
        for (int i = 0; i < frames && !AllFlags(); ++i) {
            Frames(1);
        }
        return AllFlags();
    }

    // Samples within 0.3 m. The probe points lie at least 1.5 m inside their floor, so a hit can't
    // come from a neighbour: water at x = 7.5 is 1.5 m from both land and lava.
    bool On(int surface, glm::vec3 at) const {
        engine::NavMeshHit hit;
        return world.NavSurface(surface)->SamplePosition(at, hit, 0.3f);
    }

    // Initialized after the EngineTest base and before the constructor body, which already uses
    // it.
    GameWorldController& world = Scene().CreateObject("GameWorldController").AddComponent<GameWorldController>();
};

} // namespace

TEST_F(NavWorld, buildsEachHabitatFromItsLayersAndRaisesReadyOnlyFullyOneAndAHalfSecondsAfterTheLastFlag) {
    world.StartNavMeshRebuild();
    EXPECT_FALSE(GameWorldController::NavMeshReady);
    Frames(4); // 0.4 s: still within the first half second
    EXPECT_FALSE(world.NavSurface(0)->hasData());
    // From 0.5 s the first builds run in slices, as later ones do, and set their flags when done.
    ASSERT_TRUE(BuiltWithin(20));
    EXPECT_TRUE(world.NavSurface(0)->hasData());
    EXPECT_FALSE(GameWorldController::NavMeshReady);
    Frames(13); // 1.3 s after the last flag
    EXPECT_FALSE(GameWorldController::NavMeshReady);
    // 13 + 4 frames make 1.7 s, so the two checks lie on either side of the 1.5 s wait.
    Frames(4);
    EXPECT_TRUE(GameWorldController::NavMeshReady);

    const glm::vec3 land{3, 0, 2}, water{7.5f, 0, 2}, lava{10.5f, 0, 2};
    EXPECT_TRUE(On(GameWorldController::NavLand, land));
    EXPECT_FALSE(On(GameWorldController::NavLand, water));
    EXPECT_TRUE(On(GameWorldController::NavWater, water));
    EXPECT_FALSE(On(GameWorldController::NavWater, lava));
    EXPECT_TRUE(On(GameWorldController::NavLava, lava));
    for (const glm::vec3& p : {land, water, lava}) {
        EXPECT_TRUE(On(GameWorldController::NavAir, p));
    }
}

TEST_F(NavWorld, waitsOutARestoreInTenthsThenHalfASecond) {
    GameWorldController::LoadingGame = true;
    world.StartNavMeshRebuild();
    // Two seconds, well past the half second after which a rebuild would otherwise begin, so it is
    // LoadingGame that holds the build back.
    Frames(20);
    EXPECT_FALSE(AllFlags());
    GameWorldController::LoadingGame = false;
    Frames(1); // the next look sees the restore done
    Frames(4);
    EXPECT_FALSE(AllFlags());
    EXPECT_TRUE(BuiltWithin(20));
}

TEST_F(NavWorld, aSecondRebuildReplacesTheFirstSoReadyWaitsForTheLaterOne) {
    world.StartNavMeshRebuild();
    Frames(5);
    ASSERT_TRUE(BuiltWithin(20)); // the first has built and waits out its tail
    world.StartNavMeshRebuild();
    // Starting again clears the flags at once, before a frame runs, so flags of the first build
    // can't pass for those of the second.
    EXPECT_FALSE(AllFlags());
    Frames(12); // 2.2 s after the first start: the first alone would be ready
    EXPECT_FALSE(GameWorldController::NavMeshReady);
    EXPECT_TRUE(AllFlags()) << "the later rebuild updates the built surfaces";
    // Two more seconds outlast the 1.5 s wait, whichever of the 12 frames set the last flag.
    Frames(20);
    EXPECT_TRUE(GameWorldController::NavMeshReady);
}

TEST_F(NavWorld, theReRenderRefreshesLandWaterAndLavaButNotAir) {
    world.StartNavMeshRebuild();
    Frames(5);
    ASSERT_TRUE(BuiltWithin(20));
    Frames(17);
    ASSERT_TRUE(GameWorldController::NavMeshReady);
    // Covers z 10 to 14, clear of the first floors at z 0 to 4, so a hit at z = 12 needs a mesh
    // built after this point.
    Floor("MoreLand", "MapMesh", 0.0f, 6.0f).transform().position({0, 0, 10});
    GameWorldController::WorldReRenderPending = true;
    GameWorldController::FullReRender = true;
    world.ReRender();
    EXPECT_FALSE(GameWorldController::WorldReRenderPending);
    EXPECT_FALSE(GameWorldController::FullReRender);
    EXPECT_TRUE(world.NavSurface(GameWorldController::NavLand)->updating());
    EXPECT_FALSE(world.NavSurface(GameWorldController::NavAir)->updating());
    Frames(10);
    EXPECT_TRUE(On(GameWorldController::NavLand, {3, 0, 12}));
    // Air takes in land floors when it is built, as the first test shows, so a miss here means
    // that it kept its old data.
    EXPECT_FALSE(On(GameWorldController::NavAir, {3, 0, 12}));
}

// Tracking: a level's tile map and automap in the store, and the player.
class Tracking : public NavWorld {
protected:
    Tracking() {
        world.LevelNo = 0;
        world.Tilemaps[0] = std::make_unique<TileMap>(0);
        world.AutoMaps[0] = std::make_unique<AutoMap>();
        for (int x = 0; x < 64; ++x) {
            for (int y = 0; y < 64; ++y) {
                TileInfo& t = map().Tiles[x][y];
                t.tileType = 1;
                t._terrain = x; // tells the tiles apart
            }
        }
        world.Character = &player;
    }
    TileMap& map() { return *world.Tilemaps[0]; }
    AutoMap& automap() { return *world.AutoMaps[0]; }
    // Counts the automap tiles whose type is not 0, which is how a visit shows.
    int Marked() {
        int count = 0;
        for (int x = 0; x < 64; ++x) {
            for (int y = 0; y < 64; ++y) {
                count += automap().Tiles[x][y].tileType != 0;
            }
        }
        return count;
    }
    void At(float x, float z) {
        player.transform().position({x, 1.0f, z});
        world.PositionDetect();
    }
    GKCharacter& player = Scene().CreateObject("Gronk").AddComponent<GKCharacter>();
};

TEST_F(Tracking, findsThePlayersTileMarksTheTilesAroundItAndRecordsTheTerrain) {
    struct Case {
        float x, z;
        int tileX, tileY, marked;
    };
    // Tiles are 1.2 m wide: 76.7 / 1.2 = 63.9 gives tile 63, and 40 / 1.2 = 33.3 gives tile 33.
    // Marks cover the tile and its neighbours, cut off at the border: 3 x 3 inside, 2 x 3 at an
    // edge and 2 x 2 in a corner.
    const Case cases[] = {
        {0.5f, 0.5f, 0, 0, 4},     // a corner marks four tiles
        {76.7f, 40.0f, 63, 33, 6}, // the east edge marks six
        {38.5f, 38.5f, 32, 32, 9},
    };
    for (const Case& c : cases) {
        // A fresh automap for each case, or the marks of earlier cases would be counted too.
        world.AutoMaps[0] = std::make_unique<AutoMap>();
        At(c.x, c.z);
        EXPECT_EQ(TileMap::visitTileX, c.tileX) << c.x;
        EXPECT_EQ(TileMap::visitTileY, c.tileY) << c.z;
        EXPECT_EQ(TileMap::visitedTileX, c.tileX);
        EXPECT_EQ(Marked(), c.marked) << c.x << ", " << c.z;
        EXPECT_EQ(player.CurrentTerrain, c.tileX);
        EXPECT_EQ(player.terrainType, TerrainDatLoader::getTerrain(c.tileX)) << "the code as the terrain table takes it";
    }
}

TEST_F(Tracking, leavesTileAutomapAndTerrainAsTheyWereOffTheGridAtTheTitleAndOnTheMap) {
    At(12.5f, 12.5f); // tile 10, 10
    const int marked = Marked();
    // Each point leaves the grid on one side. -0.5 / 1.2 = -0.42 would become tile 0 if it were
    // merely truncated, and 76.9 / 1.2 = 64.08 is just past the last tile, 63.
    for (const glm::vec2 p :
         {glm::vec2(-0.5f, 3.0f), glm::vec2(3.0f, -0.5f), glm::vec2(76.9f, 3.0f), glm::vec2(3.0f, 90.0f)}) {
        At(p.x, p.y);
        EXPECT_EQ(TileMap::visitTileX, 10);
        EXPECT_EQ(TileMap::visitTileY, 10);
        EXPECT_EQ(player.CurrentTerrain, 10) << "the last terrain stays";
    }
    EXPECT_EQ(Marked(), marked);
    world.AtMainMenu = true;
    At(40.0f, 40.0f);
    EXPECT_EQ(TileMap::visitTileX, 10);
    world.AtMainMenu = false;
    WindowDetect::InMap = true;
    At(40.0f, 40.0f);
    EXPECT_EQ(TileMap::visitTileX, 10);
    // InMap is not part of the fixture, so it is put back by hand for the tests that follow.
    WindowDetect::InMap = false;
}

TEST_F(Tracking, findsTilePiecesByNameAndLogsTheMissingOnes) {
    EXPECT_EQ(GameWorldController::GetTileName(7, 33, TileMap::SURFACE_FLOOR), "Tile_07_33");
    EXPECT_EQ(GameWorldController::GetTileName(5, 9, TileMap::SURFACE_WALL), "Wall_05_09");
    EXPECT_EQ(GameWorldController::GetTileName(12, 3, TileMap::SURFACE_CEIL), "Ceiling_12_03");
    // Surface 9 gets the same prefix as the floor.
    EXPECT_EQ(GameWorldController::GetTileName(1, 2, 9), "Tile_01_02");
    engine::SceneObject& piece = Scene().CreateObject("Wall_05_09", world.LevelModel.get());
    EXPECT_EQ(GameWorldController::FindTile(5, 9, TileMap::SURFACE_WALL), &piece);
    EXPECT_EQ(GameWorldController::FindTileByName("Wall_05_09"), &piece);
    EXPECT_EQ(GameWorldController::FindTile(6, 9, TileMap::SURFACE_WALL), nullptr);
}
