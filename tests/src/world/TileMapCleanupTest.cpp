/*
 * Runs the tile map's clean-up over small carved levels and checks which tiles stay drawn, how
 * alike tiles merge into runs and which faces stay visible. A test carves or flags tiles in a
 * Rock, calls its CleanUp once, and reads the outcome back from the same tiles. Two tests call the
 * matching and ceiling helpers directly on single tiles. The game matters twice, as the argument
 * to the clean-up and as the static GKClass::_RES, and the last test switches the whole clean-up
 * off through the world controller.
 */
#include "world/TileMap.h"

#include "EngineTest.h"
#include "world/GameWorldController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Hollowmark::GameWorldController;
using Hollowmark::GKClass;
using Hollowmark::TileInfo;
using Hollowmark::TileMap;

namespace {

constexpr int N = TileMap::vNORTH, S = TileMap::vSOUTH, E = TileMap::vEAST, W = TileMap::vWEST;

// A level of solid rock; tests carve what they need, then the side textures are worked out as the reader does.
class Rock {
public:
    Rock() : map(std::make_unique<TileMap>(0)) {
        for (int x = 0; x < 64; ++x) {
            for (int y = 0; y < 64; ++y) {
                Set(x, y, TileMap::TILE_SOLID);
            }
        }
    }
    // Builds a whole new TileInfo in the slot, so flags such as TerrainChange or isDoor set
    // earlier on that tile are lost; carve first, then flag through At.
    TileInfo& Set(int x, int y, int type, int height = 0, int wall = 0) {
        map->Tiles[x][y] = TileInfo(map.get(), x, y, type, height, 0, 0, wall, 0, 0, 0, 0, 0);
        return map->Tiles[x][y];
    }
    TileInfo& At(int x, int y) { return map->Tiles[x][y]; }
    Rock& CleanUp(const std::string& game = GKClass::GAME_GK1) {
        // Side textures have to be filled before the clean-up, because solid tiles match only if
        // those textures agree.
        map->SetTileMapWallFacesGK();
        map->CleanUp(game);
        return *this;
    }
    // Held by pointer because each tile is built with the map's address, which must stay the same
    // while the tiles live.
    std::unique_ptr<TileMap> map;
};

} // namespace

TEST(TileMapCleanup, buriedSolidTilesAreHiddenUnlessSomethingBesideThemCanShow) {
    Rock rock;
    rock.Set(10, 10, TileMap::TILE_OPEN);
    rock.At(20, 21).indexObjectList = 5; // holds an object
    rock.At(30, 30).TerrainChange = true;
    // The flag sits on (40, 41), but the check below is on (40, 40), which is plain rock and stays
    // drawn only because of this neighbour.
    rock.At(40, 41).TerrainChange = true; // a neighbour that may open
    rock.CleanUp();

    EXPECT_FALSE(rock.At(20, 20).Render) << "surrounded by rock";
    EXPECT_TRUE(rock.At(20, 21).Render) << "holds an object";
    EXPECT_TRUE(rock.At(30, 30).Render) << "may change shape";
    EXPECT_TRUE(rock.At(40, 40).Render) << "beside a tile that may change shape";
    for (const auto& [x, y] : {std::pair{11, 10}, {9, 10}, {10, 11}, {10, 9}}) {
        EXPECT_TRUE(rock.At(x, y).Render) << x << "," << y << " lies beside the open tile";
    }
}

// The three tiles share floor 4 and wall 7. Without a door, (10, 10) leads a run with DimY 3 and
// the other two are no longer drawn. With a door at (10, 11) the leader stops at DimY 1, and (10,
// 12) has only rock beyond it to join, so all three are drawn singly.
TEST(TileMapCleanup, matchingTilesMergeIntoOneRunThatADoorBreaks) {
    struct Case {
        const char* name;
        bool door;
        int leaderDimY;
    };
    for (const Case c : {Case{"three alike", false, 3}, Case{"door in the middle", true, 1}}) {
        SCOPED_TRACE(c.name);
        Rock rock;
        for (int y = 10; y <= 12; ++y) {
            rock.Set(10, y, TileMap::TILE_OPEN, 4, 7);
        }
        rock.At(10, 11).isDoor = c.door;
        rock.CleanUp();

        const TileInfo& leader = rock.At(10, 10);
        EXPECT_TRUE(leader.Render);
        EXPECT_EQ(leader.DimY, c.leaderDimY);
        EXPECT_EQ(leader.DimX, 1);
        EXPECT_EQ(leader.Grouped, !c.door);
        for (int y : {11, 12}) {
            EXPECT_EQ(rock.At(10, y).Render, c.door) << "y " << y;
            EXPECT_EQ(rock.At(10, y).Grouped, !c.door) << "y " << y;
        }
    }
}

// The 2 by 2 block first becomes two runs along y, led by (20, 20) and (21, 20). Those leaders are
// alike and side by side, yet DimX must stay 1, so the block ends as two strips and not one
// square.
TEST(TileMapCleanup, aTileMergedAlongYNeverJoinsARunAlongX) {
    Rock rock;
    for (const auto& [x, y] : {std::pair{20, 20}, {21, 20}, {20, 21}, {21, 21}}) {
        rock.Set(x, y, TileMap::TILE_OPEN, 2, 3);
    }
    rock.CleanUp();
    for (int x : {20, 21}) {
        EXPECT_TRUE(rock.At(x, 20).Render) << x;
        EXPECT_EQ(rock.At(x, 20).DimY, 2) << x;
        EXPECT_EQ(rock.At(x, 20).DimX, 1) << x;
        EXPECT_FALSE(rock.At(x, 21).Render) << x;
    }
}

TEST(TileMapCleanup, anOpenTileHidesItsWallTowardAHigherOrEqualFloorOnly) {
    Rock rock;
    // Floors climb 2, 4, 6 from west to east, which also keeps the three tiles from merging. At
    // each step the higher tile keeps its face toward the lower one, and the lower tile loses its
    // face toward the higher one.
    rock.Set(29, 30, TileMap::TILE_OPEN, 2);
    rock.Set(30, 30, TileMap::TILE_OPEN, 4);
    rock.Set(31, 30, TileMap::TILE_OPEN, 6);
    rock.CleanUp();
    const TileInfo& middle = rock.At(30, 30);
    EXPECT_FALSE(middle.VisibleFaces[E]) << "higher floor to the east";
    EXPECT_TRUE(middle.VisibleFaces[W]) << "lower floor to the west";
    EXPECT_FALSE(middle.VisibleFaces[N]) << "rock to the north";
    EXPECT_FALSE(middle.VisibleFaces[S]) << "rock to the south";
    EXPECT_TRUE(rock.At(31, 30).VisibleFaces[W]);
    EXPECT_FALSE(rock.At(29, 30).VisibleFaces[E]);
}

TEST(TileMapCleanup, aDiagonalHidesItsClosedHalfAgainstRockThatCannotChange) {
    Rock rock;
    // The closed sides of this diagonal are north and west. The rock to the north is fixed, so the
    // faces on both sides of that border are hidden; the rock to the west is flagged below, so
    // both faces there stay.
    rock.Set(40, 40, TileMap::TILE_DIAG_SE);
    rock.Set(41, 40, TileMap::TILE_OPEN); // the open half's neighbours keep their faces
    rock.At(39, 40).TerrainChange = true;
    rock.CleanUp();
    const TileInfo& diagonal = rock.At(40, 40);
    EXPECT_FALSE(diagonal.VisibleFaces[N]);
    EXPECT_FALSE(rock.At(40, 41).VisibleFaces[S]);
    EXPECT_TRUE(diagonal.VisibleFaces[W]) << "the west rock may change";
    EXPECT_TRUE(rock.At(39, 40).VisibleFaces[E]);
}

TEST(TileMapCleanup, theBorderTilesShowTheirInwardFacesEvenAgainstRock) {
    Rock rock;
    rock.CleanUp();
    // Each pass checks one tile on each of the four edges. Corners are covered twice: (0, 0) must
    // show its east face as part of column 0 and its north face as part of row 0.
    for (int i = 0; i < 64; ++i) {
        EXPECT_TRUE(rock.At(0, i).VisibleFaces[E]) << i;
        EXPECT_TRUE(rock.At(63, i).VisibleFaces[W]) << i;
        EXPECT_TRUE(rock.At(i, 0).VisibleFaces[N]) << i;
        EXPECT_TRUE(rock.At(i, 63).VisibleFaces[S]) << i;
        EXPECT_FALSE(rock.At(0, i).VisibleFaces[TileMap::vTOP]) << i;
    }
    EXPECT_FALSE(rock.At(5, 5).VisibleFaces[E]) << "rock beside rock";
}

TEST(TileMapCleanup, voltanLevelsOnlyLoseTheEdgeFacesAndTheirBuriedTiles) {
    // The matching helper reads this static, while CleanUp takes the game as an argument, so the
    // test sets both to Voltan.
    GKClass::_RES = GKClass::GAME_VOLTAN;
    Rock rock;
    for (int y = 10; y <= 12; ++y) {
        rock.Set(10, y, TileMap::TILE_OPEN, 4);
    }
    // The higher floor east of (10, 11) would hide that tile's east face in GK1, so the face still
    // being visible shows that the floor comparison is skipped here.
    rock.Set(11, 11, TileMap::TILE_OPEN, 8);
    rock.CleanUp(GKClass::GAME_VOLTAN);
    EXPECT_FALSE(rock.At(20, 20).Render) << "buried tiles are hidden in every game";
    EXPECT_FALSE(rock.At(0, 20).VisibleFaces[TileMap::vTOP]);
    EXPECT_EQ(rock.At(10, 10).DimY, 1) << "no runs";
    EXPECT_TRUE(rock.At(10, 11).Render);
    EXPECT_TRUE(rock.At(10, 11).VisibleFaces[E]) << "no face stages";
    // The same face of the same buried tile is hidden in the GK1 border test above.
    EXPECT_TRUE(rock.At(5, 5).VisibleFaces[E]);
}

TEST(TileMapCleanup, doTilesMatchComparesWhatARunMustShare) {
    struct Case {
        const char* name;
        int type1, type2;
        // Changes only the second tile after both are built alike, so a false result comes from
        // that one field or from the types.
        void (*change)(TileInfo& t2);
        bool expected;
    };
    const Case cases[] = {
        {"open alike", TileMap::TILE_OPEN, TileMap::TILE_OPEN, [](TileInfo&) {}, true},
        {"open, other floor", TileMap::TILE_OPEN, TileMap::TILE_OPEN, [](TileInfo& t) { t.floorHeight = 2; }, false},
        {"open, a door", TileMap::TILE_OPEN, TileMap::TILE_OPEN, [](TileInfo& t) { t.isDoor = true; }, false},
        {"open, may change", TileMap::TILE_OPEN, TileMap::TILE_OPEN, [](TileInfo& t) { t.TerrainChange = true; },
         false},
        {"rock alike", TileMap::TILE_SOLID, TileMap::TILE_SOLID, [](TileInfo&) {}, true},
        {"rock, other side texture", TileMap::TILE_SOLID, TileMap::TILE_SOLID, [](TileInfo& t) { t.East = 9; }, false},
        {"rock and open", TileMap::TILE_SOLID, TileMap::TILE_OPEN, [](TileInfo&) {}, false},
        {"a diagonal leads nothing", TileMap::TILE_DIAG_NE, TileMap::TILE_DIAG_NE, [](TileInfo&) {}, false},
    };
    TileMap map(0);
    for (const Case& c : cases) {
        TileInfo t1(&map, 1, 1, c.type1, 0, 0, 0, 3, 0, 0, 0, 0, 0);
        TileInfo t2(&map, 1, 2, c.type2, 0, 0, 0, 3, 0, 0, 0, 0, 0);
        c.change(t2);
        EXPECT_EQ(TileMap::DoTilesMatch(t1, t2), c.expected) << c.name;
    }
    GKClass::_RES = GKClass::GAME_VOLTAN;
    TileInfo open(&map, 1, 1, TileMap::TILE_OPEN, 0, 0, 0, 3, 0, 0, 0, 0, 0);
    // The tile is compared with itself, so no field can differ and the game alone decides the
    // result.
    EXPECT_FALSE(TileMap::DoTilesMatch(open, open)) << "Voltan never merges";
}

// Each second tile has ceiling 10 and steepness 2, so a rise gives 12. That needs a slope flag
// that includes the ceiling and a direction along the slope's axis, uphill or downhill: a north
// slope seen toward the south still gives 12.
TEST(TileMapCleanup, theNeighbourCeilingRisesOnlyAcrossASlopedCeiling) {
    struct Case {
        int type, slopeFlag, direction;
        int expected;
    };
    const Case cases[] = {
        {TileMap::TILE_SLOPE_E, TileMap::SLOPE_CEILING_ONLY, TileMap::fEAST, 12},
        {TileMap::TILE_SLOPE_W, TileMap::SLOPE_BOTH_OPPOSITE, TileMap::fWEST, 12},
        {TileMap::TILE_SLOPE_N, TileMap::SLOPE_CEILING_ONLY, TileMap::fSOUTH, 12},
        {TileMap::TILE_SLOPE_E, TileMap::SLOPE_CEILING_ONLY, TileMap::fNORTH, 10}, // across the slope's side
        {TileMap::TILE_SLOPE_E, TileMap::SLOPE_FLOOR_ONLY, TileMap::fEAST, 10},
        {TileMap::TILE_OPEN, TileMap::SLOPE_CEILING_ONLY, TileMap::fEAST, 10},
    };
    // Left at its defaults and shared by all cases, since the expected heights follow from the
    // second tile and the direction.
    TileInfo t1;
    for (const Case& c : cases) {
        TileInfo t2;
        t2.tileType = static_cast<int16_t>(c.type);
        t2.voltanSlopeFlag = static_cast<int16_t>(c.slopeFlag);
        t2.ceilingHeight = 10;
        t2.voltanSteep = 2;
        EXPECT_EQ(TileMap::CalcNeighbourCeilHeight(t1, t2, c.direction), c.expected)
            << "type " << c.type << " flag " << c.slopeFlag << " direction " << c.direction;
    }
}

class TileMapCleanupOff : public EngineTest {};

TEST_F(TileMapCleanupOff, withDoCleanUpOffEveryTileStaysDrawnWholeWithAllFaces) {
    auto& world = Scene().CreateObject("World").AddComponent<GameWorldController>();
    // Rock is never handed the controller; the clean-up finds this flag by itself, so the
    // controller must exist before CleanUp runs.
    world.DoCleanUp = false;
    Rock rock;
    for (int y = 10; y <= 12; ++y) {
        // These three would merge and the rock around them would be hidden if the clean-up ran.
        rock.Set(10, y, TileMap::TILE_OPEN);
    }
    rock.CleanUp();
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 64; ++y) {
            const TileInfo& t = rock.At(x, y);
            ASSERT_TRUE(t.Render && t.DimX == 1 && t.DimY == 1) << x << "," << y;
            for (bool face : t.VisibleFaces) {
                ASSERT_TRUE(face) << x << "," << y;
            }
        }
    }
}
