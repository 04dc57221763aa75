/*
 * Checks how the tile map answers position and range queries, and what a TileInfo derives from its
 * textures when it is filled. Map tests start from a fully open 64 by 64 map and change single
 * tiles. Terrain tests first set the static game name and, where they need codes, replace the
 * global lookup LevelServices::TerrainAt. That order matters because a tile works out its terrain
 * while it is being constructed and again whenever its floor texture is set.
 */
#include "world/TileMap.h"
#include "TestSupport.h"
#include "world/LevelServices.h"

#include <gtest/gtest.h>

#include <memory>

using Hollowmark::GKClass;
using Hollowmark::LevelServices;
using Hollowmark::TileInfo;
using Hollowmark::TileMap;

namespace {

std::unique_ptr<TileMap> OpenMap() {
    auto map = std::make_unique<TileMap>(0);
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 64; ++y) {
            map->Tiles[x][y] = TileInfo(map.get(), x, y, TileMap::TILE_OPEN, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        }
    }
    return map;
}

} // namespace

// Tiles are 1.2 wide, so x 76.7 gives 63.9 and lands on tile 63, while 76.9 gives 64.08 and falls
// off the map. A value of -0.5 gives about -0.4, which cuts to tile 0. The vector's z picks the
// tile's y, and its y is height.
TEST(TileMap, aWorldPositionLiesOnTheTileItsCoordinatesCutTowardZero) {
    auto map = OpenMap();
    EXPECT_TRUE(map->ValidTile(glm::vec3(76.7f, 3.0f, 1.0f))) << "tile (63, 0)";
    EXPECT_FALSE(map->ValidTile(glm::vec3(76.9f, 0.0f, 0.0f))) << "tile 64";
    EXPECT_TRUE(map->ValidTile(glm::vec3(-0.5f, 0.0f, 0.5f))) << "cut toward zero, not down";
    // Converting NaN or 1e30 to int is undefined in C++, so such positions have to be turned away
    // before any index is made.
    EXPECT_FALSE(map->ValidTile(glm::vec3(std::nanf(""), 0.0f, 0.0f)));
    EXPECT_FALSE(map->ValidTile(glm::vec3(1.0e30f, 0.0f, 0.0f)));
    map->Tiles[2][3].tileType = TileMap::TILE_SOLID;
    map->Tiles[4][3].Render = false;
    // The extra 0.1 keeps the point clear of the tile's edge, where rounding could put it on
    // either side.
    EXPECT_FALSE(map->ValidTile(glm::vec3(2 * 1.2f + 0.1f, 0.0f, 3 * 1.2f + 0.1f))) << "solid";
    EXPECT_FALSE(map->ValidTile(glm::vec3(4 * 1.2f + 0.1f, 0.0f, 3 * 1.2f + 0.1f))) << "not drawn";
}

TEST(TileMap, rangeCheckedQueriesAnswerZeroOutsideTheMap) {
    auto map = OpenMap();
    map->Tiles[0][63].floorHeight = 6;
    map->Tiles[0][63].roomRegion = 4;
    const int outside[][2] = {{-1, 0}, {64, 0}, {0, 64}, {0, -1}, {99, 99}};
    for (const auto& t : outside) {
        // This overload is static and checks the range alone, unlike the position overload, which
        // also looks at the tile's type and Render.
        EXPECT_FALSE(TileMap::ValidTile(t[0], t[1]));
        EXPECT_EQ(map->GetTileType(t[0], t[1]), 0);
        EXPECT_EQ(map->GetFloorHeight(t[0], t[1]), 0);
        EXPECT_EQ(map->GetRoom(t[0], t[1]), 0);
    }
    EXPECT_EQ(map->GetTileType(63, 63), TileMap::TILE_OPEN);
    EXPECT_EQ(map->GetFloorHeight(0, 63), 6);
    EXPECT_EQ(map->GetRoom(0, 63), 4);
}

// The centre is the index times 1.2 plus 0.6, so 10 gives 12.6 and 20 gives 24.6. Floor height 8
// becomes 1.2, at 0.15 a step. Fractional indices are cut, a third argument replaces the floor
// height, and a tile off the map gets height 0.
TEST(TileMap, getTileVectorGivesTheFloorCentre) {
    auto map = OpenMap();
    map->Tiles[10][20].floorHeight = 8;
    const glm::vec3 v = map->getTileVector(10, 20);
    EXPECT_FLOAT_EQ(v.x, 12.6f);
    EXPECT_FLOAT_EQ(v.y, 1.2f);
    EXPECT_FLOAT_EQ(v.z, 24.6f);
    EXPECT_EQ(map->getTileVector(10.9f, 20.99f), v);
    EXPECT_FLOAT_EQ(map->getTileVector(10, 20, 3.5f).y, 3.5f);
    EXPECT_FLOAT_EQ(map->getTileVector(70, 20).y, 0.0f);
}

TEST(TileMap, theSignatureLeavesOutRow63AndColumn63) {
    auto a = OpenMap();
    auto b = OpenMap();
    b->Tiles[63][5].floorHeight = 10;
    b->Tiles[5][63].tileType = TileMap::TILE_SOLID;
    EXPECT_EQ(a->getSignature(), b->getSignature());
    // (62, 62) is the last tile that counts, so a change there must show.
    b->Tiles[62][62].floorHeight = 12;
    EXPECT_NE(a->getSignature(), b->getSignature());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(a->getSignature().rfind("1010", 0), 0u);
}

TEST(TileInfo, settingAFloorTextureRecomputesTheTerrain) {
    // Terrain codes by terrain table index: floor texture-map values are offset by 46 for the GK1 family.
    LevelServices::TerrainAt = [](int index) {
        switch (index) {
        case 215 + 46:
            return 16; // water
        case 216 + 46:
            return 32; // lava
        case 40:
            return 248; // ice, GK2 indexes directly
        default:
            return 0;
        }
    };
    GKClass::_RES = GKClass::GAME_GK1;
    TileMap map(0);
    // In GK1 the floor textures start at entry 48 of the texture map. Floor texture 1 reads entry
    // 49, finds 215, adds 46 and asks for terrain 261, which the lookup above calls water.
    map.texture_map[48 + 1] = 215;
    map.texture_map[48 + 2] = 216;
    TileInfo tile(&map, 0, 0, TileMap::TILE_OPEN, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(tile.isLand());
    tile.floorTexture(1);
    EXPECT_TRUE(tile.isWater());
    EXPECT_FALSE(tile.isLand());
    tile.floorTexture(2);
    EXPECT_TRUE(tile.isLava());
    EXPECT_FALSE(tile.isLand());

    GKClass::_RES = GKClass::GAME_GK2;
    map.texture_map[3] = 40;
    tile.floorTexture(3);
    EXPECT_TRUE(tile.isIce());
    // Ice still counts as land, unlike water and lava.
    EXPECT_TRUE(tile.isLand());

    GKClass::_RES = GKClass::GAME_VOLTAN;
    tile.floorTexture(1);
    EXPECT_EQ(tile.terrain(), 0);
}

TEST(TileInfo, terrainLookupsOutsideTheTablesReadAsZero) {
    int asked = -1;
    LevelServices::TerrainAt = [&asked](int index) {
        asked = index;
        return index == 46 ? 16 : 0;
    };
    GKClass::_RES = GKClass::GAME_GK1;
    TileMap map(0);
    for (auto& o : map.Overlays) {
        o = {1000, 1000, 1000, 1000, 1000}; // what an unchecked read past the texture map would find
    }
    // A generator's floor texture of 261 would index the texture map at 309, past its 272 entries.
    TileInfo tile(&map, 0, 0, TileMap::TILE_OPEN, 0, 0, 261, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(tile.floorTexture(), 261);
    // The entry past the texture map reads as 0, and adding the GK1 offset of 46 gives the index
    // that is asked for.
    EXPECT_EQ(asked, 46);
}

// Floor textures from 0 to 261 and wall textures up to 255 are kept, and values beyond them become
// 0. Diagonals and ridges start with steepness 2, open and solid tiles with 0.
TEST(TileInfo, fillingATileSetsItsDefaultsAndResetsBadTextures) {
    struct Case {
        int type, floorTexture, wallTexture;
        int wantFloor, wantWall, wantSteep;
    };
    const Case cases[] = {
        {TileMap::TILE_OPEN, 262, 256, 0, 0, 0},
        {TileMap::TILE_SOLID, -1, 255, 0, 255, 0},
        {TileMap::TILE_DIAG_SE, 261, 12, 261, 12, 2},
        {TileMap::TILE_RIDGE_NE, 5, 63, 5, 63, 2},
    };
    TileMap map(0);
    for (const Case& c : cases) {
        TileInfo t(&map, 7, 9, c.type, 4, 0, c.floorTexture, c.wallTexture, 57, 2, 1, 0, 300);
        EXPECT_EQ(t.floorTexture(), c.wantFloor);
        EXPECT_EQ(t.wallTexture, c.wantWall);
        EXPECT_EQ(t.voltanSteep, c.wantSteep);
        EXPECT_EQ(t.voltanSlopeFlag, TileMap::SLOPE_FLOOR_ONLY);
        // The sides begin as copies of the tile's own wall texture and keep it until
        // SetTileMapWallFacesGK fills in the neighbours' walls.
        EXPECT_EQ(t.North, c.wantWall);
        EXPECT_EQ(t.West, c.wantWall);
        EXPECT_EQ(t.voltanCeilingTexture, 57);
        EXPECT_EQ(t.indexObjectList, 300);
        EXPECT_TRUE(t.Render);
        EXPECT_EQ(t.DimX, 1);
    }
}

TEST(TileInfo, theDemosWaterFloorAndTheNothingTextureAreRecognised) {
    GKClass::_RES = GKClass::GAME_GKDEMO;
    TileMap map(0);
    map.texture_map[48 + 4] = 56;
    map.texture_map[6] = 236; // tested at the floor texture itself, without the floor offset
    TileInfo water(&map, 0, 0, TileMap::TILE_OPEN, 0, 0, 4, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(water.isWater());
    // The message is written while the next tile is constructed, so capturing must begin first;
    // the 3,5 at its end is that tile's position.
    testing_support::LogCapture log;
    TileInfo nothing(&map, 3, 5, TileMap::TILE_OPEN, 0, 0, 6, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(nothing.isNothing);
    EXPECT_FALSE(nothing.isLand());
    EXPECT_TRUE(log.Contains("instance of isnothing Why the hell does this exist?3,5"));
}

// North is y plus 1 and east is x plus 1. Tile (0, 0) has no neighbour to the west or south and
// (63, 63) none to the east or north, so those sides get -1.
TEST(TileMap, sideTexturesAreTheNeighboursWallsAndMinusOneAtTheEdge) {
    auto map = OpenMap();
    map->Tiles[10][11].wallTexture = 1; // north
    map->Tiles[10][9].wallTexture = 2;  // south
    map->Tiles[11][10].wallTexture = 3; // east
    map->Tiles[9][10].wallTexture = 4;  // west
    map->SetTileMapWallFacesGK();
    const TileInfo& t = map->Tiles[10][10];
    EXPECT_EQ(t.North, 1);
    EXPECT_EQ(t.South, 2);
    EXPECT_EQ(t.East, 3);
    EXPECT_EQ(t.West, 4);
    EXPECT_EQ(map->Tiles[0][0].West, -1);
    EXPECT_EQ(map->Tiles[0][0].South, -1);
    EXPECT_EQ(map->Tiles[63][63].East, -1);
    EXPECT_EQ(map->Tiles[63][63].North, -1);
}
