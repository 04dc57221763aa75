/*
 * Builds small Voltan levels in memory, runs the tile map and object list readers on them and
 * compares the decoded values. A test fills in a VoltanLevel, adds type rows if it needs them, and
 * hands the level to Read, which leaves the archive, map and list in the fixture. Objects are
 * joined through the cross-reference table: a tile's first object is an entry number, the entry
 * holds an object index, and a master record names the entry it belongs to. The game id and the
 * type table are global, so rows must be set before Read.
 */
#include "LevelWorld.h"
#include "TestSupport.h"
#include "WorldTestSupport.h"

#include "core/GKClass.h"
#include "fixtures/Bytes.h"
#include "fixtures/VoltanLevelWriter.h"
#include "objects/ObjectInteraction.h"
#include "objects/ObjectMasters.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include <gtest/gtest.h>

#include <algorithm>

using fixtures::VoltanLevel;
using Hollowmark::GameWorldController;
using Hollowmark::GKClass;
using Hollowmark::ObjectLoader;
using Hollowmark::ObjectLoaderInfo;
using Hollowmark::TileInfo;
using Hollowmark::TileMap;

namespace {

class VoltanLevelTest : public world_test::WorldTest {
protected:
    // The base constructor has already made the world controller that UseItemTypes needs. The game
    // id goes first because the type table is made for the current game.
    VoltanLevelTest() {
        GKClass::_RES = GKClass::GAME_VOLTAN;
        world_test::UseItemTypes();
    }
    // Row `id` of the type table stands for the Voltan (class, sub-class, index).
    static void Row(int id, int objClass, int sub, int index, int type = 0) {
        // Call this after UseItemTypes, which installs a new table and so loses earlier rows.
        auto& table = *GameWorldController::instance->objectMaster;
        table.InitObj(id, objClass, sub, index, type, "thing", 0, 0, false, false, 0, 0);
    }
    // Reads the level's tile map and object list from its archive.
    bool Read(const VoltanLevel& level, const std::vector<int>& omit = {}) {
        // Each call makes a new map and list, so nothing carries over between reads. The object
        // list goes second because it takes the map, whose tiles get their chain heads from it. It
        // runs even when the tile reader failed, and the return value speaks for the tile reader
        // alone.
        archive = fixtures::VoltanArchive({level}, omit);
        map = std::make_unique<TileMap>(level.levelNo);
        list = std::make_unique<ObjectLoader>();
        const bool read = map->BuildTileMapVoltan(archive, level.levelNo);
        list->LoadObjectListVoltan(*map, archive);
        return read;
    }
    // Kept after Read so that a test can run the readers again on the same bytes.
    std::vector<uint8_t> archive;
    std::unique_ptr<TileMap> map;
    std::unique_ptr<ObjectLoader> list;
};

} // namespace

TEST_F(VoltanLevelTest, tileRecordsDecodeWithTheHeightShiftAndTheTypeExchanges) {
    // The first five values are stored in the level, the last four are expected back. A stored
    // height unit is worth 8 >> shift, with the shift held to 3: floor 31 becomes 31 * 8 = 248 at
    // shift 0 and 31 at shift 3. At shift 1 a unit is 4, so floor 4, ceiling 20 and steepness 2
    // become 16, 80 and 8.
    struct Case {
        int shift, storedType, steep, floor, ceiling;
        int type, floorHeight, ceilingHeight, voltanSteep;
    };
    const Case cases[] = {
        {0, 1, 0, 31, 31, 1, 248, 248, 0}, {3, 1, 0, 31, 30, 1, 31, 30, 0},
        {7, 1, 0, 31, 30, 1, 31, 30, 0},  // above 2 counts as 3
        {1, 4, 2, 4, 20, 5, 16, 80, 8},   // a diagonal: 4 and 5 change places
        {0, 7, 3, 2, 20, 8, 16, 160, 24}, // a slope: 7 and 8 change places
        {0, 6, 0, 2, 20, 1, 16, 160, 0},  // a slope without steepness is open
        {0, 1, 5, 2, 20, 1, 16, 160, 0},  // an open tile loses its steepness
    };
    for (const Case& c : cases) {
        VoltanLevel level;
        level.heightShift = c.shift;
        level.textureMap = {10, 11, 12};
        fixtures::VoltanTile& t = level.At(5, 9);
        t.type = c.storedType;
        t.steep = c.steep;
        t.floor = c.floor;
        t.ceiling = c.ceiling;
        t.floorOrientation = 2;
        t.ceilOrientation = 3;
        t.wallTexture = 45;
        t.ceilingTexture = 17;
        t.floorTexture = 30;
        // The slope flag is bits 10 and 11: 0x0D00 is 0x100 for the use-adjacent bit plus 3 << 10.
        // The shades start at bits 16 and 24.
        t.flags = 0x0A0B0D07u; // offset 7, use-adjacent bit, slope flag 3, shades 0xB and 0xA
        t.state = {1, 2, 3, 4};
        ASSERT_TRUE(Read(level));
        const auto& tile = map->Tiles[5][9];
        // The ceiling limit is 256 at shift 0, 128 at shift 1 and 32 at both 3 and 7.
        EXPECT_EQ(map->CEILING_HEIGHT, 256 >> std::min(c.shift, 3));
        EXPECT_EQ(map->VOLTAN_CEILING_HEIGHT, map->CEILING_HEIGHT);
        EXPECT_EQ(tile.tileType, c.type) << c.storedType;
        EXPECT_EQ(tile.floorHeight, c.floorHeight);
        EXPECT_EQ(tile.ceilingHeight, c.ceilingHeight);
        EXPECT_EQ(tile.voltanSteep, c.voltanSteep) << c.storedType;
        EXPECT_EQ(tile.voltanFloorOrientation, 2);
        EXPECT_EQ(tile.voltanCeilOrientation, 3);
        EXPECT_EQ(tile.wallTexture, 45);
        EXPECT_EQ(tile.voltanCeilingTexture, 17);
        EXPECT_EQ(tile.floorTexture(), 30);
        EXPECT_EQ(tile.voltanTextureOffset, 7);
        EXPECT_EQ(tile.UseAdjacentTextures, 1);
        EXPECT_EQ(tile.voltanSlopeFlag, 3);
        EXPECT_EQ(tile.voltanShadeLower, 0xB);
        EXPECT_EQ(tile.voltanShadeUpper, 0xA);
        EXPECT_EQ(tile.VOLTANSTATE[3], 4);
        EXPECT_EQ(tile.tileX, 5);
        EXPECT_EQ(tile.tileY, 9);
        EXPECT_EQ(map->texture_map[2], 12);
    }
}

TEST_F(VoltanLevelTest, sidesTakeTheNeighboursWallsExceptOnTheBorderAndWhereANeighbourKeepsItsOwn) {
    // Tile (1, 5) is under test, and each tile around it has its own wall number, so a mixed-up
    // direction shows. North is y + 1 and east is x + 1.
    VoltanLevel level;
    level.At(0, 5).wallTexture = 1;
    level.At(1, 5).wallTexture = 2;
    level.At(2, 5) = {.type = 1, .wallTexture = 3, .flags = 0x100}; // keeps its own: its neighbours do not take it
    level.At(1, 6) = {.type = 1, .wallTexture = 4, .flags = 5};
    level.At(1, 4).wallTexture = 6;
    ASSERT_TRUE(Read(level));
    const auto& t = map->Tiles[1][5];
    EXPECT_EQ(t.West, 1);
    EXPECT_EQ(t.East, 2); // its own
    EXPECT_EQ(t.North, 4);
    EXPECT_EQ(t.voltanNorthOffset, 5);
    EXPECT_EQ(t.South, 6);
    // On the map's edge the tile keeps its own wall 1, although its eastern neighbour (1, 5)
    // offers wall 2 and does not hold it back.
    const auto& border = map->Tiles[0][5];
    EXPECT_EQ(border.North, 1);
    EXPECT_EQ(border.East, 1);
    EXPECT_EQ(map->Tiles[1][6].voltanSouthCeilHeight, map->Tiles[1][5].ceilingHeight);
}

TEST_F(VoltanLevelTest, objectsAreListedOnceAndTakeTheirTypeRowAndClassTableProperties) {
    // A master record finds its row by these three numbers: (6, 1, 2) leads to item 300 and (9, 3,
    // 1) to item 301, while (1, 1, 1) below finds none.
    Row(300, 6, 1, 2);
    Row(301, 9, 3, 1);
    Row(302, 7, 7, 0);
    VoltanLevel level;
    level.textureMap = std::vector<int16_t>(130, 0);
    level.textureMap[5] = 77;
    // Object 40 (a class-6 thing) stands in tiles (3, 3) and (4, 3): its second entry is a duplicate; object 41 (a
    // button) shares tile (3, 3) after it; object 42 matches no row; object 43 is a class-7 panel.
    level.xref.push_back({3, 3, 40, 3, 2}); // 1
    level.xref.push_back({4, 3, 40, 0, 1}); // 2: the duplicate, unassigned
    level.xref.push_back({3, 3, 41, 0, 3}); // 3
    level.xref.push_back({6, 6, 42, 0, 4}); // 4
    level.xref.push_back({7, 7, 43, 0, 5}); // 5
    // These are entry numbers, and 0 ends a chain. Tile (3, 3) runs from entry 1 to its next, 3,
    // which loads as object 40 followed by 41.
    level.At(3, 3).firstObject = 1;
    level.At(4, 3).firstObject = 2;
    level.At(6, 6).firstObject = 4;
    level.At(7, 7).firstObject = 5;
    // The first record fills object 40 because entry 1 holds that index. No record names entry 2,
    // which is what makes it surplus.
    level.masters = {
        {.objClass = 6,
         .subClass = 1,
         .classRecord = 1,
         .xref = 1,
         .xpos = 200,
         .ypos = 100,
         .zpos = 9,
         .angle1 = 90,
         .subClassIndex = 2,
         .sprite = 12,
         .unk1 = 3},
        {.objClass = 9, .subClass = 3, .classRecord = 0, .xref = 3, .subClassIndex = 1},
        {.objClass = 1, .subClass = 1, .xref = 4, .subClassIndex = 1},
        {.objClass = 7, .subClass = 7, .classRecord = 0, .xref = 5},
    };
    // The table for a class is chunk 10 + class, so 16 here. Records take 9 bytes and the thing
    // uses record 1, hence 9 + 6 to 9 + 8; record 0 stays zero to expose a read from the wrong
    // record.
    std::vector<uint8_t> class6(18, 0);
    class6[9 + 6] = 21;
    class6[9 + 7] = 5;
    class6[9 + 8] = 8;
    level.extraChunks[16] = class6;
    std::vector<uint8_t> class9(30, 0);
    fixtures::Put16(class9, 6, 2);
    fixtures::Put16(class9, 12, 0x1234);
    fixtures::Put16(class9, 18, 0x1000); // bit 28 of the 32-bit field at 16
    level.extraChunks[19] = class9;
    std::vector<uint8_t> class7(16, 0);
    class7[8] = 0x5A;
    class7[9] = 3;
    class7[10] = 0x85; // texture-map entry 5
    class7[11] = 0x05; // plain 5
    level.extraChunks[17] = class7;
    ASSERT_TRUE(Read(level));

    const auto& objects = list->objInfo;
    ASSERT_EQ(objects.size(), 1600u);
    EXPECT_EQ(map->Tiles[3][3].indexObjectList, 40);
    EXPECT_EQ(map->Tiles[4][3].indexObjectList, 0); // the duplicate is gone from the chains
    const ObjectLoaderInfo& thing = objects[40];
    EXPECT_TRUE(thing.isInUse());
    EXPECT_EQ(thing.item_id, 300);
    EXPECT_EQ(thing.next, 41);
    EXPECT_EQ(thing.ObjectTileX, 3);
    EXPECT_EQ(thing.xpos, 200);
    EXPECT_EQ(thing.ypos, 100);
    EXPECT_EQ(thing.zpos, 9);
    EXPECT_EQ(thing.Angle1, 90);
    EXPECT_EQ(thing.sprite, 12);
    EXPECT_EQ(thing.State, 12);
    EXPECT_EQ(thing.unk1, 3);
    EXPECT_EQ(thing.address, 0);
    EXPECT_EQ(thing.parentList, list.get());
    EXPECT_EQ(thing.voltanProperties[0], 21);
    EXPECT_EQ(thing.voltanProperties[9], 5 + 2488);
    EXPECT_EQ(thing.voltanProperties[2], 8);

    const ObjectLoaderInfo& button = objects[41];
    EXPECT_EQ(button.item_id, 301);
    EXPECT_EQ(button.address, 27);
    EXPECT_EQ(button.TriggerAction, 2);
    EXPECT_EQ(button.voltanProperties[0], 0x1234);
    EXPECT_EQ(button.voltanProperties[1], 1);
    EXPECT_EQ(button.ObjectTileX, 3);

    EXPECT_FALSE(objects[42].isInUse()); // no type row
    const ObjectLoaderInfo& panel = objects[43];
    EXPECT_EQ(panel.voltanProperties[0], 0xA);
    EXPECT_EQ(panel.voltanProperties[1], 5);
    EXPECT_EQ(panel.voltanProperties[2], 3);
    // The top bit of 0x85 asks for a lookup: the remaining 5 picks textureMap[5], which is 77, and
    // property 4 records the lookup. 0x05 has that bit clear, so properties 5 and 6 are 5 and 0.
    EXPECT_EQ(panel.voltanProperties[3], 77);
    EXPECT_EQ(panel.voltanProperties[4], 1);
    EXPECT_EQ(panel.voltanProperties[5], 5);
    EXPECT_EQ(panel.voltanProperties[6], 0);
    EXPECT_FALSE(objects[0].isInUse());
    EXPECT_EQ(objects[1599].index, 1599);
}

TEST_F(VoltanLevelTest, theSurplusPassMatchesReplacingLinksOneAfterTheOther) {
    // Entries 1 to 6 in two tiles' chains, three of them unassigned duplicates, one of which points at another.
    std::vector<ObjectLoader::xrefTable> table(7);
    // By entry number, tile (1, 1) runs 1, 2, 3, 4, tile (2, 2) joins that chain at 3, and tile
    // (3, 3) runs 5, 6.
    const int nexts[7] = {0, 2, 3, 4, 0, 6, 0};
    const bool surplus[7] = {false, false, true, true, false, true, false};
    for (int i = 0; i < 7; ++i) {
        table[static_cast<size_t>(i)].next = nexts[i];
        table[static_cast<size_t>(i)].MstIndex = 10 + i;
        table[static_cast<size_t>(i)].nextTile = surplus[i] ? 0 : i;
    }
    VoltanLevel level;
    level.At(1, 1).firstObject = 1;
    level.At(2, 2).firstObject = 3;
    level.At(3, 3).firstObject = 5;
    for (int i = 1; i < 7; ++i) {
        const auto& e = table[static_cast<size_t>(i)];
        level.xref.push_back({1, 1, e.MstIndex, e.next, e.nextTile});
        if (!surplus[i]) {
            level.masters.push_back({.xref = i});
        }
    }
    ASSERT_TRUE(Read(level));

    TileMap::TileGrid tiles;
    tiles[1][1].indexObjectList = 1;
    tiles[2][2].indexObjectList = 3;
    tiles[3][3].indexObjectList = 5;
    for (int i = 0; i < 7; ++i) {
        // Taking out 2 points entry 1 at 3. Taking out 3 moves entry 1 on to 4, and the head of
        // (2, 2) with it. Taking out 5 moves the head of (3, 3) to 6.
        if (surplus[i]) {
            const int next = table[static_cast<size_t>(i)].next;
            ObjectLoader::replaceLink(table, 7, i, next);
            ObjectLoader::replaceMapLink(tiles, i, next);
        }
    }
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(list->xref[static_cast<size_t>(i)].next, table[static_cast<size_t>(i)].next) << i;
    }
    // The loaded map holds object indices while the local grid holds entry numbers, so the
    // expected head is translated first: entry 4 gives 14 and entry 6 gives 16.
    EXPECT_EQ(map->Tiles[2][2].indexObjectList, table[tiles[2][2].indexObjectList].MstIndex);
    EXPECT_EQ(map->Tiles[3][3].indexObjectList, table[tiles[3][3].indexObjectList].MstIndex);
}

TEST_F(VoltanLevelTest, missingChunksFailTheReaders) {
    testing_support::LogCapture log;
    VoltanLevel level;
    level.levelNo = 2;
    for (const int k : {4, 5, 7}) {
        EXPECT_FALSE(Read(level, {TileMap::VoltanChunk(2, k)})) << k;
        EXPECT_TRUE(log.Contains("level 2 has no chunk " + std::to_string(TileMap::VoltanChunk(2, k))));
    }
    std::vector<Hollowmark::ObjectLoaderInfo> records(1600);
    // Without chunk 8 the tiles still read, so Read succeeds and the object reader has to be
    // called directly to see its failure.
    EXPECT_TRUE(Read(level, {TileMap::VoltanChunk(2, 8)}));
    EXPECT_FALSE(list->BuildObjectListVoltan(map->Tiles, records, map->texture_map, archive, 2));
    EXPECT_EQ(list->objInfo.size(), 1600u);
}

TEST_F(VoltanLevelTest, aLevelSwitchToALevelWithoutTilesIsRefused) {
    testing_support::LogCapture log;
    world_test::LevelWorld game(Scene(), GKClass::GAME_VOLTAN);
    VoltanLevel first, second;
    second.levelNo = 1;
    first.At(10, 10).type = 1;
    game.folder.Write("RES/DATA/ARCHIVE.DAT", fixtures::VoltanArchive({first, second}, {TileMap::VoltanChunk(1, 5)}));
    world_test::UseItemTypes();
    ASSERT_TRUE(game.world.SwitchLevel(0));
    EXPECT_EQ(game.world.LevelNo, 0);
    EXPECT_EQ(game.world.CurrentTileMap()->GetTileType(10, 10), TileMap::TILE_OPEN);
    // A refused switch must leave the current level in place, so the level number is still 0
    // afterwards.
    EXPECT_FALSE(game.world.SwitchLevel(1));
    EXPECT_EQ(game.world.LevelNo, 0);
    EXPECT_TRUE(log.Contains("level 1 has no tile map in the level archive; play stays on level 0"));
}

TEST_F(VoltanLevelTest, aMapAndListReadAgainHoldWhatNewOnesWould) {
    Row(100, 9, 0, 0);
    VoltanLevel first;
    first.heightShift = 1;
    first.textureMap = std::vector<int16_t>(272, 5);
    for (int x = 0; x < 64; ++x) {
        first.At(x, 7) = {.type = 1 + x % 9, .floor = x % 31, .ceiling = 30, .steep = 2, .wallTexture = 3};
    }
    first.xref.push_back({7, 7, 300, 0, 1});
    // Set after the loop, which assigns whole tiles and would clear this one again at x = 7.
    first.At(7, 7).firstObject = 1;
    first.masters = {{.objClass = 9, .xref = 1, .xpos = 4}};
    first.extraChunks[19] = std::vector<uint8_t>(60, 7);
    VoltanLevel second;
    second.At(3, 3) = {.type = 1, .floor = 2};
    second.xref.push_back({3, 3, 12, 0, 1});
    second.At(3, 3).firstObject = 1;
    second.masters = {{.objClass = 9, .xref = 1}};
    // With a chunk left out a reader may stop early; even then a reused map or list must not keep
    // values of the first level.
    for (const int omit : {0, TileMap::VoltanChunk(0, 4), TileMap::VoltanChunk(0, 5), TileMap::VoltanChunk(0, 9)}) {
        SCOPED_TRACE(omit);
        Read(first);
        auto again = std::move(map);
        auto againList = std::move(list);
        // The pair filled by the first level has been moved out, so this makes a new pair for
        // comparison and leaves the second archive for the old pair to read. The result is ignored
        // because omitting chunk 4 or 5 makes the tile reader fail.
        Read(second, {omit});
        again->BuildTileMapVoltan(archive, 0);
        againList->LoadObjectListVoltan(*again, archive);

        EXPECT_EQ(again->CEILING_HEIGHT, map->CEILING_HEIGHT);
        EXPECT_EQ(again->texture_map, map->texture_map);
        const auto tile = [](const TileInfo& t) {
            // The map pointer is compared just for being set, since the two maps have different
            // addresses.
            return std::vector<int>{t.tileType,        t.floorHeight, t.ceilingHeight,        t.wallTexture,   t.East,
                                    t.indexObjectList, t.voltanSteep, t.voltanEastCeilHeight, t.map != nullptr};
        };
        const auto record = [](const Hollowmark::ObjectLoaderInfo& r) {
            return std::vector<int>{r.index, r.item_id, r.InUseFlag, r.next, r.xpos, r.ObjectTileX, r.TriggerAction};
        };
        // Counting gives one failure for a whole pass instead of a line for each of 4096 tiles and
        // 1600 records.
        int differences = 0;
        for (int x = 0; x < 64; ++x) {
            for (int y = 0; y < 64; ++y) {
                differences += tile(again->Tiles[x][y]) != tile(map->Tiles[x][y]);
            }
        }
        for (size_t i = 0; i < list->objInfo.size(); ++i) {
            differences += record(againList->objInfo[i]) != record(list->objInfo[i]);
        }
        EXPECT_EQ(differences, 0);
        EXPECT_EQ(againList->xref.size(), list->xref.size());
    }
}

TEST_F(VoltanLevelTest, aDamagedObjectTableIsReadAsFarAsLinksReachWithOneLineForItsBadRecords) {
    testing_support::LogCapture log;
    Row(100, 9, 0, 0);
    VoltanLevel level;
    level.xref.resize(70000, fixtures::VoltanXref{5, 5, 0, 0, 0});
    level.xref[1] = {7, 7, 300, 0, 1};
    level.masters = {{.objClass = 9, .xref = 1}, {.xref = 60000}, {.xref = 9}, {.xref = 10}};
    // Entry 60000 is itself within reach of the links, which end at 65535; what spoils the record
    // is the object index it leads to.
    level.xref[60000].MstIndex = 5000; // past the 1600 objects
    level.xref[9].MstIndex = 4000;
    level.xref[10].MstIndex = 3000;
    ASSERT_TRUE(Read(level));
    EXPECT_EQ(list->xref.size(), 65536u);
    EXPECT_TRUE(log.Contains("cross-reference table holds 70000 entries; links reach the first 65536"));
    EXPECT_EQ(list->objInfo[300].item_id, 100) << "the good record is read";
    const auto& lines = log.Lines();
    // Three bad records give one full line for the first and one count for the other two, and the
    // count line does not contain the text searched for here.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("; skipped") != std::string::npos; }),
              1);
    EXPECT_TRUE(log.Contains("level 0 : 2 more master records skipped"));
}
