/*
 * Tests the object list of a level: handing out records, naming and placing objects, reading
 * chains of records from a level block and creating the scene objects. Some tests fill a list by
 * hand with EmptyList and Place and call one static function of ObjectLoader. Others describe
 * tiles and records with LevelBlockBuilder and let ReadLevel build the map and the list together.
 * Item types come from a shared table, so a test sets that table before it calls code that asks
 * for a type. Tile coordinate 99 stands throughout for an object that is off the map.
 */
#include "world/ObjectLoader.h"
#include "EngineTest.h"
#include "TestSupport.h"
#include "WorldTestSupport.h"
#include "core/StringController.h"
#include "fixtures/StringsPakWriter.h"
#include "objects/ObjectInteraction.h"
#include "world/GameWorldController.h"
#include "world/LevelServices.h"
#include "world/TileMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>

using fixtures::LevelBlockBuilder;
using Hollowmark::GKClass;
using Hollowmark::LevelServices;
using Hollowmark::ObjectInteraction;
using Hollowmark::ObjectLoader;
using Hollowmark::ObjectLoaderInfo;
using Hollowmark::TileInfo;
using Hollowmark::TileMap;
using world_test::Game;
using world_test::ReadLevel;

namespace {

// Item ids of the GK1 table that these tests use.
constexpr int kDoor = 320, kOpenDoor = 328, kPortcullis = 326, kSecretDoor = 327, kBridge = 356, kButton = 368;
constexpr int kTmap = 366, kGrave = 357, kMovingDoor = 463, kPitTrap = 388, kDoTrap = 387, kTerrainTrap = 389;
constexpr int kMoveTrigger = 416, kSpell = 288, kRat = 67, kSack = 128;

// Installs the item types that most tests here rely on. Names are given just for the sack and the
// rat, since doors are named by their tile and no other item's name is checked.
void UseGK1Types() {
    std::map<int, int> types = {{kDoor, ObjectInteraction::DOOR},
                                {kOpenDoor, ObjectInteraction::DOOR},
                                {kPortcullis, ObjectInteraction::PORTCULLIS},
                                {kSecretDoor, ObjectInteraction::HIDDENDOOR},
                                {kBridge, ObjectInteraction::BRIDGE},
                                {kButton, ObjectInteraction::BUTTON},
                                {kTmap, ObjectInteraction::TMAP_SOLID},
                                {kGrave, ObjectInteraction::GRAVE},
                                {kMovingDoor, ObjectInteraction::A_MOVING_DOOR},
                                {kPitTrap, ObjectInteraction::A_PIT_TRAP},
                                {kDoTrap, ObjectInteraction::A_DO_TRAP},
                                {kTerrainTrap, ObjectInteraction::A_CHANGE_TERRAIN_TRAP},
                                {kMoveTrigger, ObjectInteraction::A_MOVE_TRIGGER},
                                {kSpell, ObjectInteraction::SPELL},
                                {kRat, ObjectInteraction::NPC_TYPE},
                                {kSack, ObjectInteraction::CONTAINER}};
    world_test::UseItemTypes(types, {{kSack, "a_sack"}, {kRat, "a_giant_rat"}});
}

// A list of 1024 free records.
std::unique_ptr<ObjectLoader> EmptyList() {
    // The records point back to their list, and tests hold references to them, so the vector gets
    // its full size once and is not resized afterwards. InUseFlag stays 0, which is what makes a
    // record free.
    auto list = std::make_unique<ObjectLoader>();
    list->objInfo.resize(ObjectLoader::NO_OF_RECORDS);
    for (int i = 0; i < ObjectLoader::NO_OF_RECORDS; ++i) {
        list->objInfo[i].index = i;
        list->objInfo[i].parentList = list.get();
    }
    return list;
}

// All 64 x 64 tiles are open with floor height 0, so a test changes just the tile it is about.
std::unique_ptr<TileMap> FlatMap() {
    auto map = std::make_unique<TileMap>(0);
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 64; ++y) {
            map->Tiles[x][y] = TileInfo(map.get(), x, y, TileMap::TILE_OPEN, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        }
    }
    return map;
}

// Fills a record in place and marks it as in use. The returned reference points into the list's
// vector and lives as long as that does. The index is not checked, so it has to be below the
// number of records.
ObjectLoaderInfo& Place(ObjectLoader& list, int index, int item_id, int tx, int ty, int xpos, int ypos, int zpos,
                        int heading = 0) {
    ObjectLoaderInfo& r = list.objInfo[index];
    r.item_id = item_id;
    r.ObjectTileX = static_cast<int16_t>(tx);
    r.ObjectTileY = static_cast<int16_t>(ty);
    r.xpos = static_cast<int16_t>(xpos);
    r.ypos = static_cast<int16_t>(ypos);
    r.zpos = static_cast<int16_t>(zpos);
    r.heading = static_cast<int16_t>(heading);
    r.InUseFlag = 1;
    return r;
}

// The expected values are themselves worked out in float, so they are compared with a tolerance of
// a tenth of a millimetre.
void ExpectNear(const glm::vec3& got, const glm::vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

class ObjectList : public world_test::WorldTest {};

} // namespace

TEST_F(ObjectList, newObjectTakesTheLowestFreeSlotAtOrAboveItsStart) {
    auto list = EmptyList();
    // The arguments after the item are quality, owner, link and the slot to start from, as the
    // checks on this record below show. Start 0 still gives slot 2.
    ObjectLoaderInfo* a = ObjectLoader::newObject(list.get(), kSack, 1, 2, 3, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->index, 2) << "slots 0 and 1 are never handed out";
    EXPECT_EQ(ObjectLoader::newObject(list.get(), kRat, 0, 0, 0, 1)->index, 3);
    // Slots from 4 up are still free, yet a start of 256 skips them, since the search begins at
    // the start it is given.
    ObjectLoaderInfo* s = ObjectLoader::newObject(list.get(), kSack, 0, 0, 0, 256);
    EXPECT_EQ(s->index, 256);
    EXPECT_EQ(s->ObjectTileX, 99);
    EXPECT_EQ(s->InUseFlag, 1);
    EXPECT_EQ(a->item_id, kSack);
    EXPECT_EQ(a->quality, 1);
    EXPECT_EQ(a->owner, 2);
    EXPECT_EQ(a->link, 3);

    // A reused slot gets a new identity and cleared placement, but keeps its heading and creature fields.
    ObjectLoaderInfo& old = list->objInfo[257];
    // Slot 257 is still free, because these writes leave InUseFlag at 0. The values play the part
    // of what an earlier object left behind, and the checks below sort them into fields that are
    // cleared and fields that survive.
    old.heading = 5, old.npc_hp = 30, old.xpos = 4, old.next = 9, old.texture = 11;
    old.guid = "old";
    ObjectLoaderInfo* reused = ObjectLoader::newObject(list.get(), kSack, 0, 0, 0, 257);
    EXPECT_EQ(reused, &old);
    EXPECT_NE(reused->guid, "old");
    EXPECT_EQ(reused->heading, 5);
    EXPECT_EQ(reused->npc_hp, 30);
    EXPECT_EQ(reused->texture, 11);
    EXPECT_EQ(reused->xpos, 0);
    EXPECT_EQ(reused->next, 0);
}

TEST_F(ObjectList, aFullListGivesNoRecord) {
    auto list = EmptyList();
    for (auto& r : list->objInfo) {
        r.InUseFlag = 1;
    }
    // The one free slot lies below the start of 256. The search runs upwards without wrapping
    // round, so it fails from 256 and succeeds from 0.
    list->objInfo[100].InUseFlag = 0;
    int slot = 0;
    EXPECT_FALSE(list->getFreeSlot(256, slot));
    // Failure overwrites the slot number with -1, so the 0 it was set to can't be mistaken for a
    // result.
    EXPECT_EQ(slot, -1);
    EXPECT_EQ(ObjectLoader::newObject(list.get(), kSack, 0, 0, 0, 256), nullptr);
    EXPECT_EQ(ObjectLoader::newObject(list.get(), kSack, 0, 0, 0, 0)->index, 100);
    // This overload takes no list and works on that of the current level, so without a level it
    // has nothing to search and gives null.
    EXPECT_EQ(ObjectLoader::newObject(kSack, 0, 0, 0, 0), nullptr) << "no level is loaded";
}

TEST_F(ObjectList, aDetachedRecordBelongsToNoList) {
    auto list = EmptyList();
    // A start of -1 asks for a record outside the list. Its index is 0 and so says nothing about
    // where it belongs; the null parentList does.
    ObjectLoaderInfo* d = ObjectLoader::newObject(list.get(), kSack, 4, 5, 6, -1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->index, 0);
    EXPECT_EQ(d->ObjectTileX, 99);
    EXPECT_EQ(d->ObjectTileY, 99);
    EXPECT_EQ(d->InUseFlag, 1);
    EXPECT_EQ(d->parentList, nullptr);
    EXPECT_EQ(d->link, 6);
    // No slot may have been used up on the way.
    for (const auto& r : list->objInfo) {
        EXPECT_EQ(r.InUseFlag, 0);
    }
}

TEST_F(ObjectList, doorsAreNamedByTheirTileAndOtherObjectsByTheirRecord) {
    UseGK1Types();
    fixtures::StringsPakWriter strings;
    std::vector<std::string> names(32);
    // A creature's own name is string 16 + npc_whoami of block 7, so the rat with npc_whoami 5
    // below reads string 21. The other strings stay empty.
    names[16 + 5] = "Bragit";
    strings.Add(7, names);
    Hollowmark::StringController sc;
    ASSERT_TRUE(sc.LoadStringsPakBytes(strings.Bytes(), "STRINGS.PAK"));
    Hollowmark::StringController::instance = &sc;
    auto list = EmptyList();
    // The three door types share one form of name, with three digits for each tile coordinate. The
    // level number and the record index don't appear in it, so a door can be found from its tile
    // alone.
    for (int item : {kDoor, kSecretDoor, kPortcullis}) {
        ObjectLoaderInfo& door = Place(*list, 700, item, 5, 17, 0, 0, 0);
        door.levelno = 3;
        EXPECT_EQ(ObjectLoader::UniqueObjectName(door), "door_005_017");
    }
    ObjectLoaderInfo& sack = Place(*list, 300, kSack, 5, 17, 0, 0, 0);
    sack.levelno = 2;
    sack.guid = "0a1b2c3d-0000-4000-8000-00000000abcd";
    // The parts are item name, tile x, tile y, level, record index and id. Tile and level are
    // padded to two digits and the index to four, so record 300 becomes 0300.
    EXPECT_EQ(ObjectLoader::UniqueObjectName(sack), "a_sack_05_17_02_0300_0a1b2c3d-0000-4000-8000-00000000abcd");

    ObjectLoaderInfo& rat = Place(*list, 7, kRat, 40, 3, 0, 0, 0);
    rat.guid = "g";
    rat.npc_whoami = 5;
    EXPECT_EQ(ObjectLoader::UniqueObjectName(rat), "Bragit_40_03_00_0007_g");
    rat.npc_whoami = 6; // a name string that is empty
    EXPECT_EQ(ObjectLoader::UniqueObjectName(rat), "a_giant_rat_40_03_00_0007_g");

    // Numbers wider than their field and negative ones, zero-padded after the sign.
    ObjectLoaderInfo& odd = Place(*list, 8, kSack, 0, 0, 0, 0, 0);
    // The sign counts towards the width: -1 in a field of two stays -1, and -5 in the doors' field
    // of three becomes -05. Wider numbers are not cut, so 12345 keeps its five digits. An empty id
    // still leaves its underscore at the end of the name.
    odd.ObjectTileX = -1;
    odd.ObjectTileY = 123;
    odd.levelno = -12;
    odd.index = 12345;
    odd.guid = "";
    EXPECT_EQ(ObjectLoader::UniqueObjectName(odd), "a_sack_-1_123_-12_12345_");
    ObjectLoaderInfo& oddDoor = Place(*list, 701, kDoor, 0, 0, 0, 0, 0);
    oddDoor.ObjectTileX = -5;
    oddDoor.ObjectTileY = 1000;
    EXPECT_EQ(ObjectLoader::UniqueObjectName(oddDoor), "door_-05_1000");
}

TEST_F(ObjectList, objectPositionsFollowTileShapeAndItemType) {
    UseGK1Types();
    GKClass::_RES = GKClass::GAME_GK1;
    // The numbers from tx to heading go into the record, and tileType and floorHeight into its
    // tile. want is the position in metres.
    struct Case {
        const char* what;
        int item, tx, ty, xpos, ypos, zpos, heading, tileType, floorHeight;
        glm::vec3 want;
    };
    // A tile is 1.2 m wide, and xpos and ypos 0 to 7 divide it into sevenths. Tile 3 starts at
    // 3.6, and the edge pull of 0.04 makes that 3.64. A zpos of 128 would be 32 * 0.15 = 4.8 m, so
    // 64 gives 2.4 m. Floor heights count four times as much: floor 8 is 32 / 128 * 4.8 = 1.2 m.
    // Doors ignore xpos apart from the edge case and stand at a fixed offset, here 1.0 or 0.2 m
    // into the tile. Tile 99 gives 99 * 1.2 = 118.8, without the edge pull.
    const Case cases[] = {
        {"flat tile, pulled in from the edges", kSack, 3, 4, 0, 0, 0, 0, TileMap::TILE_OPEN, 0, {3.64f, 0.0f, 4.84f}},
        {"east slope", kSack, 3, 4, 4, 0, 0, 0, TileMap::TILE_SLOPE_E, 0, {3.6f + 4 * 1.2f / 7, 0.128f, 4.84f}},
        {"door heading 4", kDoor, 10, 10, 3, 3, 0, 4, TileMap::TILE_OPEN, 0, {13.0f, 0.0f, 12.0f + 3 * 1.2f / 7}},
        {"door heading 4 at the edge",
         kDoor,
         10,
         10,
         7,
         3,
         0,
         4,
         TileMap::TILE_OPEN,
         0,
         {12.98f, 0.0f, 12.0f + 3 * 1.2f / 7}},
        {"door on a raised floor",
         kDoor,
         10,
         10,
         3,
         3,
         0,
         0,
         TileMap::TILE_OPEN,
         8,
         {12.2f, 8 * 4 / 128.0f * 32 * 0.15f, 12.0f + 3 * 1.2f / 7}},
        {"button at the ceiling",
         kButton,
         2,
         2,
         7,
         3,
         127,
         0,
         TileMap::TILE_OPEN,
         0,
         {2.4f + 1.2f - 0.015f, 127 / 128.0f * 32 * 0.15f - 0.25f, 2.4f + 3 * 1.2f / 7}},
        {"move trigger lifted to the floor",
         kMoveTrigger,
         6,
         6,
         3,
         3,
         0,
         0,
         TileMap::TILE_OPEN,
         10,
         {7.2f + 3 * 1.2f / 7, 10 * 4 / 128.0f * 32 * 0.15f, 7.2f + 3 * 1.2f / 7}},
        {"off the map", kSack, 99, 99, 0, 0, 64, 0, TileMap::TILE_OPEN, 0, {118.8f, 64 / 128.0f * 32 * 0.15f, 118.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto map = FlatMap();
        auto list = EmptyList();
        // The case off the map has no tile to shape: index 99 would reach past the 64 x 64 grid.
        if (c.tx < 64) {
            map->Tiles[c.tx][c.ty].tileType = static_cast<int16_t>(c.tileType);
            map->Tiles[c.tx][c.ty].floorHeight = static_cast<int16_t>(c.floorHeight);
        }
        Place(*list, 300, c.item, c.tx, c.ty, c.xpos, c.ypos, c.zpos, c.heading);
        ExpectNear(ObjectLoader::CalcObjectXYZ(*map, *list, 300, 1), c.want);
    }
}

TEST_F(ObjectList, aDoorStandsOnTheBridgeOfItsTile) {
    UseGK1Types();
    auto map = FlatMap();
    auto list = EmptyList();
    // The door's own zpos and the floor are both 0, so its height of 64 / 128 * 4.8 = 2.4 m has to
    // come from the bridge.
    Place(*list, 400, kBridge, 8, 8, 3, 3, 64);
    Place(*list, 500, kDoor, 8, 8, 3, 3, 0, 2);
    const glm::vec3 door = ObjectLoader::CalcObjectXYZ(*map, *list, 500, 1);
    EXPECT_NEAR(door.y, 64 / 128.0f * 32 * 0.15f, 1e-4f);
    // With heading 2 the fixed offset of 1.0 m runs along z, where heading 4 in the previous test
    // has it along x. Tile 8 starts at 9.6, which gives 10.6.
    EXPECT_NEAR(door.z, 9.6f + 1.0f, 1e-4f);
}

TEST_F(ObjectList, movingDoorsBecomeDoorsByTheirOwner) {
    UseGK1Types();
    struct Case {
        int owner, item, flags, enchantment, ownerAfter;
    };
    // Owners 0 to 7 fall among the open doors from 328 on: 6 gives 328 + 6 = 334 and sets flags to
    // 4, where 0 and 7 set them to 5. Owner 9 gives 321, a closed door, with flags and enchantment
    // cleared. Owner 20 gives 320 + 20 = 340 and leaves flags, enchantment and owner as they were.
    const Case cases[] = {
        {6, 334, 4, 1, 0}, {7, 335, 5, 1, 0}, {0, 328, 5, 1, 0}, {9, 321, 0, 0, 0}, {20, 340, 3, 1, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        auto list = EmptyList();
        ObjectLoaderInfo& r = list->objInfo[600];
        // Flags 3 and enchantment 1 differ from what the closed door case expects, so a value that
        // was never written would show there.
        r.item_id = kMovingDoor, r.owner = static_cast<int16_t>(c.owner), r.flags = 3, r.enchantment = 1;
        ObjectLoader::HandleMovingDoors(list->objInfo, 600);
        EXPECT_EQ(r.item_id, c.item);
        EXPECT_EQ(r.flags, c.flags);
        EXPECT_EQ(r.enchantment, c.enchantment);
        EXPECT_EQ(r.owner, c.ownerAfter);
    }
}

TEST_F(ObjectList, texturedObjectsTakeTheirTextureWhenRead) {
    UseGK1Types();
    std::array<int16_t, TileMap::TEXTURE_MAP_ENTRIES> tm{};
    // Entry i holds 1000 + i, so a result of 1000 or more tells which entry was read, and a
    // smaller one that the map was not used.
    for (int i = 0; i < TileMap::TEXTURE_MAP_ENTRIES; ++i) {
        tm[i] = static_cast<int16_t>(1000 + i);
    }
    struct Case {
        const char* game;
        int item, flags, owner, quality, zpos;
        int texture, zposAfter;
    };
    const std::string gk1 = GKClass::GAME_GK1, gk2 = GKClass::GAME_GK2;
    // The solid texture object looks up its owner, 63. A bridge with flags 3 reads entry 49 in GK1
    // and entry 1 in GK2, but flags 1 gives the fixed 267 + 1 = 268. Buttons take their flags as
    // they are, and graves add 28. The terrain trap with quality 8 reads entry 52 and has its zpos
    // brought from 120 down to 96. Quality 20 gives -1 and keeps zpos, and GK2 leaves the trap
    // alone.
    const Case cases[] = {
        {"GK1", kTmap, 0, 63, 0, 0, 1063, 0},
        {"GK1", kBridge, 3, 0, 0, 0, 1049, 0},
        {"GK2", kBridge, 3, 0, 0, 0, 1001, 0},
        {"GK1", kBridge, 1, 0, 0, 0, 268, 0},
        {"GK1", kButton, 6, 0, 0, 0, 6, 0},
        {"GK1", kGrave, 2, 0, 0, 0, 30, 0},
        {"GK1", kTerrainTrap, 0, 0, 8, 120, 1052, 96},
        {"GK1", kTerrainTrap, 0, 0, 20, 50, -1, 50},
        {"GK2", kTerrainTrap, 0, 0, 8, 120, 0, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " item " + std::to_string(c.item));
        GKClass::_RES = c.game == gk1 ? gk1 : gk2;
        auto list = EmptyList();
        ObjectLoaderInfo& r = list->objInfo[300];
        r.item_id = c.item, r.flags = static_cast<int16_t>(c.flags), r.owner = static_cast<int16_t>(c.owner);
        r.quality = static_cast<int16_t>(c.quality), r.zpos = static_cast<int16_t>(c.zpos);
        ObjectLoader::SetObjectTextureValue(list->objInfo, tm, 300);
        EXPECT_EQ(r.texture, c.texture);
        EXPECT_EQ(r.zpos, c.zposAfter);
    }
}

TEST_F(ObjectList, readingALevelMarksObjectTilesDoorsLiftsAndTerrainChanges) {
    UseGK1Types();
    LevelBlockBuilder b;
    // One chain holds a sack, a door and another sack, so the tile has to be marked for a door
    // that is not its first object. Record 303 hangs on a link and not on next, which is why it
    // gets no tile.
    b.SetTile(4, 4, {.type = 1, .firstObject = 300});
    b.SetRecord(300, {.item_id = kSack, .next = 301}).SetRecord(301, {.item_id = kDoor, .next = 302});
    b.SetRecord(302, {.item_id = kSack, .link = 303}).SetRecord(303, {.item_id = kSack});
    b.SetTile(9, 9, {.type = 1, .firstObject = 310});
    // Quality 3 is what makes this trap count as a lift; the tile is marked for that.
    b.SetRecord(310, {.item_id = kDoTrap, .quality = 3});
    b.SetTile(20, 20, {.type = 1, .firstObject = 320});
    // xpos and ypos give the extent of the change beyond the trap's tile. Here that is x 20 to 21
    // and y 20, and the marks reach one tile further on all sides: x 19 to 22 and y 19 to 21.
    b.SetRecord(320, {.item_id = kTerrainTrap, .ypos = 0, .xpos = 1});
    b.SetTile(63, 63, {.type = 1, .firstObject = 321});
    b.SetRecord(321, {.item_id = kTerrainTrap, .ypos = 7, .xpos = 7}); // an area past the map's corner
    const world_test::Level level = ReadLevel(Game::GK1, b, 5);
    const auto& t = level.map->Tiles;
    const auto& o = level.list->objInfo;

    EXPECT_EQ(o[302].ObjectTileX, 4);
    EXPECT_EQ(o[302].ObjectTileY, 4);
    EXPECT_EQ(o[303].ObjectTileX, 99) << "contents reached through a link stay off the map";
    EXPECT_TRUE(t[4][4].isDoor);
    EXPECT_FALSE(t[4][4].TerrainChange);
    EXPECT_TRUE(t[9][9].TerrainChange);
    std::set<std::pair<int, int>> changed;
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 64; ++y) {
            // Leaves out the lift's tile and the corner area, which have checks of their own, so
            // that the set can be compared exactly with the first trap's area.
            if (t[x][y].TerrainChange && !(x == 9 && y == 9) && x < 60) {
                changed.insert({x, y});
            }
        }
    }
    std::set<std::pair<int, int>> want;
    for (int x = 19; x <= 22; ++x) {
        for (int y = 19; y <= 21; ++y) {
            want.insert({x, y});
        }
    }
    EXPECT_EQ(changed, want);
    EXPECT_TRUE(t[63][63].TerrainChange);
    EXPECT_TRUE(t[62][62].TerrainChange);
}

namespace {

// A level whose chains are random: long, branching, looping, with doors, lifts and terrain traps anywhere.
LevelBlockBuilder RandomChains(unsigned seed) {
    // A seed always gives the same number sequence, so a level that fails can be built again from
    // the seed in the trace.
    std::mt19937 rng(seed);
    const auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int items[] = {kSack, kSack, kSack, kRat, kDoor, kPortcullis, kDoTrap, kPitTrap, kTerrainTrap};
    LevelBlockBuilder b;
    for (int i = 2; i < ObjectLoader::NO_OF_RECORDS; ++i) {
        // Sacks fill three of the nine entries so that chains grow past their first object. One
        // quality in four is 3, which turns a do trap into a lift. About a third of the records
        // end their chain, and the others point anywhere, also back into their own chain or to
        // record 1, which is never filled.
        b.SetRecord(i, {.item_id = items[below(9)],
                        .ypos = below(8),
                        .xpos = below(8),
                        .quality = below(4) == 0 ? 3 : 1,
                        .next = below(3) == 0 ? 0 : below(ObjectLoader::NO_OF_RECORDS)});
    }
    for (int n = 0; n < 600; ++n) {
        // The same tile may be drawn twice, and several tiles may start at or run into the same
        // record. That sharing is what makes the order of the marks matter.
        b.SetTile(below(64), below(64), {.type = 1, .firstObject = below(ObjectLoader::NO_OF_RECORDS)});
    }
    return b;
}

} // namespace

TEST_F(ObjectList, chainMarksOfRandomLevelsAreThoseOfOnePassPerMark) {
    UseGK1Types();
    // Has to agree with UseGK1Types for the items that RandomChains places, because at() throws
    // for an id it doesn't hold. Id 0 is listed for the unfilled record that a chain can reach.
    const std::map<int, int> type = {{kSack, ObjectInteraction::CONTAINER},
                                     {kRat, ObjectInteraction::NPC_TYPE},
                                     {kDoor, ObjectInteraction::DOOR},
                                     {kPortcullis, ObjectInteraction::PORTCULLIS},
                                     {kDoTrap, ObjectInteraction::A_DO_TRAP},
                                     {kPitTrap, ObjectInteraction::A_PIT_TRAP},
                                     {kTerrainTrap, ObjectInteraction::A_CHANGE_TERRAIN_TRAP},
                                     {0, -1}};
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        const world_test::Level level = ReadLevel(Game::GK1, RandomChains(seed));
        const auto& t = level.map->Tiles;
        const auto& o = level.list->objInfo;
        // The marks as separate passes in their order, each walking every chain until it ends or loops.
        const auto walk = [&](int start, auto&& visit) {
            // A record already seen ends the walk, which is what stops a loop, and so does index 0
            // or one outside the list. The visitor can end it earlier by returning false.
            std::set<int> seen;
            for (int i = start; i > 0 && i < ObjectLoader::NO_OF_RECORDS && seen.insert(i).second; i = o[i].next) {
                if (!visit(i)) {
                    return;
                }
            }
        };
        // Records that no chain reaches keep 99, 99.
        std::vector<std::pair<int, int>> at(o.size(), {99, 99});
        bool door[64][64] = {}, change[64][64] = {};
        // The passes run over the whole map one after another, since later ones overwrite
        // coordinates set by earlier ones. Suppose two tiles share a lift: pass 0 leaves it with
        // the later tile, but pass 2 can give it back to the earlier one if the later chain meets
        // another lift first and stops there.
        for (int pass = 0; pass < 4; ++pass) {
            for (int x = 0; x < 64; ++x) {
                for (int y = 0; y < 64; ++y) {
                    walk(t[x][y].indexObjectList, [&](int i) {
                        const int ty = type.at(o[i].item_id);
                        if (pass == 0) {
                            at[i] = {x, y};
                        } else if (pass == 1 &&
                                   (ty == ObjectInteraction::DOOR || ty == ObjectInteraction::PORTCULLIS)) {
                            // One door is enough for the mark, so the rest of the chain is not
                            // walked in this pass.
                            door[x][y] = true;
                            return false;
                        } else if (pass == 2 && ((ty == ObjectInteraction::A_DO_TRAP && o[i].quality == 3) ||
                                                 ty == ObjectInteraction::A_PIT_TRAP)) {
                            change[x][y] = true;
                            at[i] = {x, y};
                            return false;
                        } else if (pass == 3 && ty == ObjectInteraction::A_CHANGE_TERRAIN_TRAP) {
                            // The area includes both ends: x = 10 with xpos 2 covers 10 to 12, and
                            // its border 9 to 13. The area may reach tile 63, but the border stops
                            // at 62, so 63 is marked just where the area itself covers it.
                            for (int k = x; k <= x + o[i].xpos && k <= 63; ++k) {
                                for (int l = y; l <= y + o[i].ypos && l <= 63; ++l) {
                                    change[k][l] = true;
                                    for (int a = std::max(k - 1, 0); a <= std::min(k + 1, 62); ++a) {
                                        for (int c = std::max(l - 1, 0); c <= std::min(l + 1, 62); ++c) {
                                            change[a][c] = true;
                                        }
                                    }
                                }
                            }
                            // Returns true afterwards, unlike the doors and lifts, because a chain
                            // may hold several terrain traps and all of them count.
                            at[i] = {x, y};
                        }
                        return true;
                    });
                }
            }
        }
        int differences = 0;
        // Differences are counted and checked once for a seed. A check for each of the 1024
        // records and 4096 tiles could bury the trace under thousands of lines.
        for (size_t i = 0; i < o.size(); ++i) {
            differences += at[i] != std::pair<int, int>(o[i].ObjectTileX, o[i].ObjectTileY);
        }
        for (int x = 0; x < 64; ++x) {
            for (int y = 0; y < 64; ++y) {
                differences += door[x][y] != t[x][y].isDoor;
                differences += change[x][y] != t[x][y].TerrainChange;
            }
        }
        EXPECT_EQ(differences, 0);
    }
}

TEST_F(ObjectList, aMapAndListReadAgainHoldWhatNewOnesWould) {
    UseGK1Types();
    for (const Game game : {Game::GK1, Game::GK2}) {
        SCOPED_TRACE(world_test::GameId(game));
        LevelBlockBuilder second = RandomChains(8);
        // Gives the overlay comparison below something to compare; the first level is built
        // without one.
        second.SetOverlay(3, {.header = 5 << 6, .duration = 9, .tileX = 4, .tileY = 5});
        // Starts from another seed and other textures, so whatever survives the second read
        // differs from what fresh holds.
        world_test::Level again = ReadLevel(game, RandomChains(7), 0, std::vector<int>(64, 33));
        const world_test::Level fresh = ReadLevel(game, second, 0, {1, 2, 3});
        // What play or another reader leaves in records that the level block does not hold.
        for (ObjectLoaderInfo& r : again.list->objInfo) {
            // These values must be gone after the second read. Setting InUseFlag on all records
            // also shows whether the read clears it for those not in use.
            r.texture = r.npc_health = r.npc_whoami = r.ObjectClass = r.State = 5;
            r.voltanProperties[9] = r.conditions[3] = 5;
            r.InUseFlag = 1;
        }
        // The map comes first, because reading the list marks doors and terrain changes on its
        // tiles.
        again.map->BuildTileMapGK(0, fresh.lev, fresh.tex, fresh.ovl);
        again.list->LoadObjectList(*again.map, fresh.lev);

        EXPECT_EQ(again.map->texture_map, fresh.map->texture_map);
        EXPECT_EQ(again.map->OverlayInfoToBytes(), fresh.map->OverlayInfoToBytes());
        const auto tile = [](const TileInfo& t) {
            return std::vector<int>{t.tileType, t.floorHeight, t.wallTexture,   t.North,  t.West, t.indexObjectList,
                                    t._terrain, t.isDoor,      t.TerrainChange, t.Render, t.DimX, t.isNothing};
        };
        // The id is left out on purpose: it is new for each read and would differ in every record.
        const auto record = [](const ObjectLoaderInfo& r) {
            return std::vector<int>{r.item_id,    r.next,        r.link,        r.InUseFlag,           r.texture,
                                    r.npc_hp,     r.owner,       r.ObjectTileX, r.ObjectTileY,         r.npc_health,
                                    r.npc_whoami, r.ObjectClass, r.State,       r.voltanProperties[9], r.conditions[3]};
        };
        int differences = 0;
        for (int x = 0; x < 64; ++x) {
            for (int y = 0; y < 64; ++y) {
                differences += tile(again.map->Tiles[x][y]) != tile(fresh.map->Tiles[x][y]);
            }
        }
        for (size_t i = 0; i < fresh.list->objInfo.size(); ++i) {
            differences += record(again.list->objInfo[i]) != record(fresh.list->objInfo[i]);
        }
        EXPECT_EQ(differences, 0);
        // The written bytes are compared as well, which also covers stored fields that the two
        // lists above don't name.
        EXPECT_EQ(world_test::WriteLevel(again), world_test::WriteLevel(fresh));
    }
}

TEST_F(ObjectList, recordIdsAreUniqueWithinAListAndNewForEachRead) {
    UseGK1Types();
    world_test::Level level = ReadLevel(Game::GK1, LevelBlockBuilder());
    std::set<std::string> ids;
    for (const ObjectLoaderInfo& r : level.list->objInfo) {
        // 36 characters are 32 hex digits and four hyphens.
        EXPECT_EQ(r.guid.size(), 36u);
        ids.insert(r.guid);
    }
    EXPECT_EQ(ids.size(), level.list->objInfo.size());
    const std::string before = level.list->objInfo[5].guid;
    // Reads the same block into the same list again, so the new id comes from the read itself and
    // not from other data.
    level.list->LoadObjectList(*level.map, level.lev);
    EXPECT_NE(level.list->objInfo[5].guid, before);
}

TEST_F(ObjectList, puzzleLevelsMarkTheirFixedTiles) {
    struct Case {
        Game game;
        int levelNo;
        std::vector<std::pair<int, int>> tiles;
    };
    const Case cases[] = {
        {Game::GK1, 3, {{48, 48}, {55, 55}, {51, 50}}},
        {Game::GK2, 64, {{10, 45}, {10, 47}, {10, 49}, {10, 51}}},
        {Game::GK2, 68, {{45, 50}, {49, 50}, {44, 51}, {49, 56}, {50, 51}, {50, 55}}},
        {Game::GK2, 71, {{34, 44}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(world_test::GameId(c.game) + " level " + std::to_string(c.levelNo));
        // With no item types and an empty level block, no object can mark a tile, so the marks
        // found here come from the game and the level number.
        world_test::UseItemTypes({});
        const world_test::Level level = ReadLevel(c.game, LevelBlockBuilder(), c.levelNo);
        for (const auto& [x, y] : c.tiles) {
            EXPECT_TRUE(level.map->Tiles[x][y].TerrainChange) << x << "," << y;
        }
        // Lies between two marked tiles of GK2 level 64, so it shows that the marks are single
        // tiles and not a strip. It stays unmarked in the other cases too.
        EXPECT_FALSE(level.map->Tiles[10][48].TerrainChange);
    }
    world_test::UseItemTypes({});
    // The number alone is not enough: level 3 has its fixed tiles in GK1 but not in GK2.
    EXPECT_FALSE(ReadLevel(Game::GK2, LevelBlockBuilder(), 3).map->Tiles[48][48].TerrainChange);
}

TEST_F(ObjectList, collapsingFloorsMarkOpenTilesAroundTheirTriggerAndSkipBadLinks) {
    world_test::UseItemTypes({{420, ObjectInteraction::A_PRESSURE_TRIGGER}, {387, ObjectInteraction::A_DO_TRAP}});
    LevelBlockBuilder b;
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 64; ++y) {
            // One closed tile right beside the trigger's centre, well inside the area, to show
            // that distance is not the only condition.
            b.SetTile(x, y, {.type = (x == 31 && y == 40) ? 0 : 1});
        }
    }
    // Quality and owner name the centre, tile 30, 40, and the link leads to the trap with quality
    // 17. The marks reach ten tiles each way, x 20 to 40 and y 30 to 50, which is why 40, 50 is
    // marked and 41, 50 is not. No tile names a first object here, so the trigger has to be found
    // without walking a chain.
    b.SetRecord(400, {.item_id = 420, .quality = 30, .owner = 40, .link = 401});
    b.SetRecord(401, {.item_id = 387, .quality = 17});
    b.SetRecord(402, {.item_id = 420, .quality = 5, .owner = 5, .link = 1023}); // names an empty record
    const world_test::Level level = ReadLevel(Game::GK2, b, 2);
    const auto& t = level.map->Tiles;
    EXPECT_TRUE(t[20][30].TerrainChange);
    EXPECT_TRUE(t[40][50].TerrainChange);
    EXPECT_FALSE(t[41][50].TerrainChange);
    EXPECT_FALSE(t[31][40].TerrainChange) << "only open tiles";
    EXPECT_FALSE(t[5][5].TerrainChange);
}

TEST_F(ObjectList, aCyclicChainEndsInsteadOfLooping) {
    UseGK1Types();
    LevelBlockBuilder b;
    b.SetTile(7, 8, {.type = 1, .firstObject = 300});
    // A loop of two records, followed below by a record that names itself. The records still get
    // their tile before the walk notices the return.
    b.SetRecord(300, {.item_id = kSack, .next = 301}).SetRecord(301, {.item_id = kSack, .next = 300});
    b.SetTile(1, 1, {.type = 1, .firstObject = 500});
    b.SetRecord(500, {.item_id = kSack, .next = 500});
    // Has to exist before the level is read, because the message is logged during the read.
    testing_support::LogCapture log;
    const world_test::Level level = ReadLevel(Game::GK1, b);
    EXPECT_EQ(level.list->objInfo[301].ObjectTileX, 7);
    EXPECT_EQ(level.list->objInfo[500].ObjectTileX, 1);
    EXPECT_TRUE(log.Contains("returns to record 300"));
}

TEST_F(ObjectList, eachRecordThatChainsReturnToIsLoggedOnceAndTheNinthOnCounted) {
    UseGK1Types();
    LevelBlockBuilder b;
    // Twenty tiles whose chains run into the loop 300 -> 301 -> 300, and ten loops of one record each.
    b.SetRecord(300, {.item_id = kSack, .next = 301}).SetRecord(301, {.item_id = kSack, .next = 300});
    // All these chains enter the loop at record 300, so twenty returns should give a single line.
    for (int x = 0; x < 20; ++x) {
        b.SetTile(x, 2, {.type = 1, .firstObject = 400 + x});
        b.SetRecord(400 + x, {.item_id = kSack, .next = 300});
    }
    for (int k = 0; k < 10; ++k) {
        b.SetTile(k, 9, {.type = 1, .firstObject = 500 + k});
        b.SetRecord(500 + k, {.item_id = kSack, .next = 500 + k});
    }
    testing_support::LogCapture log;
    const world_test::Level level = ReadLevel(Game::GK1, b);
    const auto lines = std::count_if(log.Lines().begin(), log.Lines().end(),
                                     [](const std::string& l) { return l.find("returns to record") != l.npos; });
    // Eleven records are returned to: 300 and the ten from 500 to 509. Eight get a line of their
    // own, and the remaining three are summed up in one line, whose wording differs so that the
    // count above doesn't include it.
    EXPECT_EQ(lines, 8) << log.Joined();
    EXPECT_TRUE(log.Contains("returns to record 300")) << log.Joined();
    EXPECT_TRUE(log.Contains("return to 3 more records")) << log.Joined();
    // The limit applies to the log alone; the tile is still set for the last loop.
    EXPECT_EQ(level.list->objInfo[509].ObjectTileX, 9);
}

TEST_F(ObjectList, itemTypeClassesFollowTheTables) {
    struct Case {
        int type;
        bool trap, trigger, isStatic, container, alwaysInUse;
    };
    // The classes overlap and don't follow from the names: the proximity trap is both trap and
    // trigger, while the exit trigger is neither. The creature belongs to none of them, not even
    // to those always in use.
    const Case cases[] = {
        {ObjectInteraction::A_DAMAGE_TRAP, true, false, true, false, false},
        {ObjectInteraction::A_TEXT_STRING_TRAP, true, false, true, false, false},
        {ObjectInteraction::A_MOVE_TRIGGER, false, true, true, false, false},
        {ObjectInteraction::A_PROXIMITY_TRAP, true, true, true, false, false},
        {120 /* AN_EXIT_TRIGGER */, false, false, false, false, false},
        {ObjectInteraction::PILLAR, false, false, true, false, false},
        {ObjectInteraction::CORPSE, false, false, false, true, false},
        {ObjectInteraction::LOCK, false, false, true, false, true},
        {ObjectInteraction::SPELL, false, false, false, false, true},
        {ObjectInteraction::NPC_TYPE, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Item 1 takes on the type of the current case, so the same record can be used to ask
        // about any type.
        world_test::UseItemTypes({{1, c.type}});
        ObjectLoaderInfo r;
        r.item_id = 1;
        EXPECT_EQ(ObjectLoader::isTrap(r), c.trap);
        EXPECT_EQ(ObjectLoader::isTrigger(r), c.trigger);
        EXPECT_EQ(ObjectLoader::isStatic(r), c.isStatic);
        EXPECT_EQ(ObjectLoader::isContainer(r), c.container);
        EXPECT_EQ(ObjectLoader::isAlwaysInUse(r), c.alwaysInUse);
    }
}

TEST_F(ObjectList, lookupsOutsideTheListGiveNothing) {
    UseGK1Types();
    auto list = EmptyList();
    Place(*list, 5, kBridge, 3, 3, 0, 0, 0);
    Place(*list, 6, kBridge, 3, 3, 0, 0, 0);
    // 1024 is the first index past the end. Record lookups answer a bad index with null, and type
    // lookups with -1.
    EXPECT_EQ(ObjectLoader::getObjectInfoAt(1024, list->objInfo), nullptr);
    EXPECT_EQ(ObjectLoader::getObjectInfoAt(-1, list->objInfo), nullptr);
    EXPECT_EQ(ObjectLoader::GetItemTypeAt(5000, list->objInfo), -1);
    EXPECT_EQ(ObjectLoader::GetItemTypeAt(5, list->objInfo), ObjectInteraction::BRIDGE);
    // Two bridges stand on this tile, and the one with the lower index is found.
    EXPECT_EQ(ObjectLoader::findObjectByTypeInTile(list->objInfo, 3, 3, ObjectInteraction::BRIDGE), 5);
    EXPECT_EQ(ObjectLoader::findObjectByTypeInTile(list->objInfo, 3, 4, ObjectInteraction::BRIDGE), -1);
    // These two work on the current level. None is loaded, so they give null and 0, where 0 also
    // means the end of a chain.
    EXPECT_EQ(ObjectLoader::getObjectIntAt(3), nullptr);
    EXPECT_EQ(ObjectLoader::GetTileIndexNext(3, 3), 0);
}

TEST_F(ObjectList, renderingWithoutAMapPutsEveryLiveObjectInTheStorageArea) {
    UseGK1Types();
    engine::SceneObject& parent = Scene().CreateObject("DynamicObjects");
    engine::SceneObject& stale = Scene().CreateObject("stale", &parent);
    std::vector<std::pair<int, glm::vec3>> made;
    // Takes the place of the real object creation and records what would have been made. It holds
    // references to locals of this test, so it must not be called after the test has ended.
    LevelServices::CreateNewObject = [&](TileMap* map, ObjectLoaderInfo& rec, std::vector<ObjectLoaderInfo>&,
                                         engine::SceneObject* under, glm::vec3 position) {
        EXPECT_EQ(map, nullptr);
        EXPECT_EQ(under, &parent);
        EXPECT_TRUE(stale.pendingDestroy()) << "the old objects go first";
        // The flag has to be up while objects are being made and down again once rendering
        // returns, as checked below.
        EXPECT_TRUE(Hollowmark::GameWorldController::LoadingObjects);
        made.emplace_back(rec.index, position);
        // An empty reference, so rendering also has to cope with an object that was not made.
        return engine::Ref<Hollowmark::ObjectInteraction>();
    };
    auto list = EmptyList();
    // Both records have tiles on the map and the second has a height, yet without a map neither
    // counts: both go to 99 * 1.2 = 118.8 at height 5.
    Place(*list, 3, kRat, 10, 10, 3, 3, 0);
    Place(*list, 700, kSack, 20, 30, 0, 0, 40);
    ObjectLoader::RenderObjectList(*list, nullptr, &parent);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].first, 3);
    EXPECT_EQ(made[1].first, 700);
    for (const auto& [index, position] : made) {
        EXPECT_EQ(position, glm::vec3(118.8f, 5.0f, 118.8f)) << index;
    }
    EXPECT_FALSE(Hollowmark::GameWorldController::LoadingObjects);

    auto map = FlatMap();
    made.clear();
    // Replaced because the first version expects a null map; this one just records positions.
    LevelServices::CreateNewObject = [&](TileMap*, ObjectLoaderInfo& rec, std::vector<ObjectLoaderInfo>&,
                                         engine::SceneObject*, glm::vec3 position) {
        made.emplace_back(rec.index, position);
        return engine::Ref<Hollowmark::ObjectInteraction>();
    };
    ObjectLoader::RenderObjectList(*list, map.get(), &parent);
    ASSERT_EQ(made.size(), 2u);
    // With a map the sack stands on its own tile: 20 * 1.2 + 0.04 = 24.04 and 30 * 1.2 + 0.04 =
    // 36.04, at height 40 / 128 * 4.8 = 1.5.
    ExpectNear(made[1].second, {24.04f, 40 / 128.0f * 32 * 0.15f, 36.04f});
}
