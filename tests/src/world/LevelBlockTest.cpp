#include "TestSupport.h"
#include "WorldTestSupport.h"
#include "engine/core/Files.h"
#include "world/ObjectLoader.h"
#include "world/TileMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using fixtures::LevelBlockBuilder;
using Hollowmark::DataLoader;
using Hollowmark::GKClass;
using Hollowmark::ObjectLoader;
using Hollowmark::ObjectLoaderInfo;
using Hollowmark::TileInfo;
using Hollowmark::TileMap;
using world_test::Game;
using world_test::ReadLevel;
using world_test::WriteLevel;
using Bytes = std::vector<uint8_t>;

namespace {

constexpr size_t kBlock = 0x7C08;

Bytes FirstBlock(const Bytes& bytes) {
    return Bytes(bytes.begin(), bytes.begin() + kBlock);
}

uint16_t WordAt(const Bytes& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

// First position where two blocks differ, for a readable failure.
std::string FirstDifference(const Bytes& a, const Bytes& b) {
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i]) {
            return "first difference at 0x" + fmt::format("{:X}", i) + ": " + std::to_string(a[i]) + " vs " +
                   std::to_string(b[i]);
        }
    }
    return a.size() == b.size() ? "equal" : "sizes differ";
}

class LevelBlock : public world_test::WorldTest {};

} // namespace

TEST_F(LevelBlock, aFullLevelIsWrittenBackByteForByte) {
    for (Game game : {Game::GK1, Game::GK2}) {
        SCOPED_TRACE(world_test::GameId(game));
        world_test::UseItemTypes({});
        const LevelBlockBuilder builder = LevelBlockBuilder::FullLevel(7);
        const world_test::Level level = ReadLevel(game, builder, 2);
        const Bytes written = WriteLevel(level);
        const Bytes original = FirstBlock(builder.LevelBlock(game));
        ASSERT_EQ(written.size(), kBlock);
        EXPECT_TRUE(written == original) << FirstDifference(written, original);
    }
}

TEST_F(LevelBlock, tileWordFFFFDecodesEveryFieldAndWritesBackAsFFFF) {
    world_test::UseItemTypes({});
    LevelBlockBuilder builder;
    builder.SetTileWords(5, 9, 0xFFFF, 0x0000);
    const world_test::Level level = ReadLevel(Game::GK1, builder);
    const TileInfo& t = level.map->Tiles[5][9];
    EXPECT_EQ(t.tileType, 15);
    EXPECT_EQ(t.floorHeight, 30);
    EXPECT_EQ(t.flags, 3);
    EXPECT_EQ(t.floorTexture(), 15);
    EXPECT_EQ(t.noMagic, 1);
    EXPECT_EQ(t.doorBit, 1);
    EXPECT_EQ(t.ceilingHeight, 0);
    EXPECT_EQ(level.map->CEILING_HEIGHT, 32);
    EXPECT_EQ(WordAt(WriteLevel(level), (9 * 64 + 5) * 4), 0xFFFF);
}

TEST_F(LevelBlock, recordFieldsComeFromTheirBits) {
    world_test::UseItemTypes({});
    LevelBlockBuilder builder;
    LevelBlockBuilder::Record r;
    r.item_id = 301, r.flags = 5, r.enchantment = 1, r.doordir = 0, r.invis = 1, r.is_quant = 0;
    r.zpos = 100, r.heading = 6, r.ypos = 3, r.xpos = 5, r.quality = 42, r.next = 0, r.owner = 17, r.link = 777;
    builder.SetRecord(200, r);
    LevelBlockBuilder::Mobile m;
    m.npc_hp = 201, m.ProjectileHeadingMinor = 19, m.ProjectileHeadingMajor = 6, m.MobileUnk_0xA = 171;
    m.npc_goal = 9, m.npc_gtarg = 222, m.MobileUnk_0xB_12_F = 13, m.npc_level = 7, m.MobileUnk_0xD_4_FF = 180;
    m.MobileUnk_0xD_12_1 = 1, m.npc_talkedto = 0, m.npc_attitude = 2, m.MobileUnk_0xF_0_3F = 45, m.npc_height = 38;
    m.MobileUnk_0xF_C_F = 11, m.MobileUnk_0x11 = 99, m.ProjectileSourceID = 250, m.MobileUnk_0x13 = 3;
    m.Projectile_Speed = 12, m.Projectile_Pitch = 5, m.Projectile_Sign = 1, m.npc_voidanim = 6;
    m.MobileUnk_0x15_4_1F = 10, m.MobileUnk_0x16_0_F = 14, m.npc_yhome = 33, m.npc_xhome = 60, m.npc_heading = 29;
    m.MobileUnk_0x18_5_7 = 5, m.npc_hunger = 50, m.MobileUnk_0x19_6_3 = 3, m.npc_whoami = 144;
    builder.SetMobile(200, m);

    const world_test::Level level = ReadLevel(Game::GK2, builder);
    const ObjectLoaderInfo& o = level.list->objInfo[200];
    const int common[][2] = {{o.item_id, 301}, {o.flags, 5},    {o.enchantment, 1}, {o.doordir, 0},
                             {o.invis, 1},     {o.is_quant, 0}, {o.zpos, 100},      {o.heading, 6},
                             {o.ypos, 3},      {o.xpos, 5},     {o.quality, 42},    {o.next, 0},
                             {o.owner, 17},    {o.link, 777},   {o.index, 200},     {o.InUseFlag, 1}};
    for (size_t i = 0; i < std::size(common); ++i) {
        EXPECT_EQ(common[i][0], common[i][1]) << "common field " << i;
    }
    const int mobile[][2] = {{o.npc_hp, 201},
                             {o.ProjectileHeadingMinor, 19},
                             {o.ProjectileHeadingMajor, 6},
                             {o.MobileUnk_0xA, 171},
                             {o.npc_goal, 9},
                             {o.npc_gtarg, 222},
                             {o.MobileUnk_0xB_12_F, 13},
                             {o.npc_level, 7},
                             {o.MobileUnk_0xD_4_FF, 180},
                             {o.MobileUnk_0xD_12_1, 1},
                             {o.npc_talkedto, 0},
                             {o.npc_attitude, 2},
                             {o.MobileUnk_0xF_0_3F, 45},
                             {o.npc_height, 38},
                             {o.MobileUnk_0xF_C_F, 11},
                             {o.MobileUnk_0x11, 99},
                             {o.ProjectileSourceID, 250},
                             {o.MobileUnk_0x13, 3},
                             {o.Projectile_Speed, 12},
                             {o.Projectile_Pitch, 5},
                             {o.Projectile_Sign, 1},
                             {o.npc_voidanim, 6},
                             {o.MobileUnk_0x15_4_1F, 10},
                             {o.MobileUnk_0x16_0_F, 14},
                             {o.npc_yhome, 33},
                             {o.npc_xhome, 60},
                             {o.npc_heading, 29},
                             {o.MobileUnk_0x18_5_7, 5},
                             {o.npc_hunger, 50},
                             {o.MobileUnk_0x19_6_3, 3},
                             {o.npc_whoami, 144}};
    for (size_t i = 0; i < std::size(mobile); ++i) {
        EXPECT_EQ(mobile[i][0], mobile[i][1]) << "mobile field " << i;
    }
    EXPECT_EQ(o.address, level.lev.Address + 0x4000 + 27 * 200);
    EXPECT_EQ(o.ObjectTileX, 99);
    EXPECT_EQ(o.guid.size(), 36u);
}

TEST_F(LevelBlock, bit3OfMobileByte21ComesBackZero) {
    world_test::UseItemTypes({});
    LevelBlockBuilder builder;
    builder.SetRecord(10, {.item_id = 70});
    builder.SetMobile(10, {.npc_voidanim = 7, .byte21bit3 = 1, .MobileUnk_0x15_4_1F = 15});
    const Bytes original = builder.LevelBlock(Game::GK1);
    const Bytes written = WriteLevel(ReadLevel(Game::GK1, builder));
    const size_t byte21 = LevelBlockBuilder::RecordOffset(10) + 21;
    EXPECT_EQ(original[byte21], 0xFF);
    EXPECT_EQ(written[byte21], 0xF7);
}

TEST_F(LevelBlock, theWriterMasksEachFieldToItsWidth) {
    world_test::UseItemTypes({});
    world_test::Level level = ReadLevel(Game::GK1, LevelBlockBuilder());
    TileInfo& tile = level.map->Tiles[1][0];
    tile.tileType = 17;    // the generator's ridges do not fit four bits
    tile.floorHeight = 40; // 20 after halving
    tile.wallTexture = 64 + 5;
    tile.indexObjectList = 1024 + 3;
    ObjectLoaderInfo& rec = level.list->objInfo[300];
    rec.heading = 8;
    rec.ypos = 2;
    rec.xpos = 9;
    rec.zpos = 130;
    rec.item_id = 512 + 7;
    rec.quality = 64 + 1;
    rec.owner = 64 + 2;
    rec.next = 1024 + 4;
    rec.link = 1024 + 6;
    ObjectLoaderInfo& mob = level.list->objInfo[5];
    mob.npc_goal = 16 + 1; // spills into npc_gtarg if unmasked
    mob.npc_whoami = 256 + 9;
    mob.Projectile_Speed = 16 + 2;

    const Bytes b = WriteLevel(level);
    EXPECT_EQ(WordAt(b, 4), (17 & 0xF) | ((20 & 0xF) << 4));
    EXPECT_EQ(WordAt(b, 6), 5 | (3 << 6));
    const size_t r = LevelBlockBuilder::RecordOffset(300);
    EXPECT_EQ(WordAt(b, r), 7);
    EXPECT_EQ(WordAt(b, r + 2), (130 & 0x7F) | (0 << 7) | (2 << 10) | (1 << 13)) << "heading 8 must not reach ypos";
    EXPECT_EQ(WordAt(b, r + 4), 1 | (4 << 6));
    EXPECT_EQ(WordAt(b, r + 6), 2 | (6 << 6));
    const size_t m = LevelBlockBuilder::RecordOffset(5);
    EXPECT_EQ(WordAt(b, m + 11), 1);
    EXPECT_EQ(b[m + 26], 9);
    EXPECT_EQ(b[m + 20], 2);
}

TEST_F(LevelBlock, aFreeCountIsTheLastValidPosition) {
    world_test::UseItemTypes({});
    LevelBlockBuilder builder;
    for (int i : {5, 6, 300, 301}) {
        builder.SetRecord(i, {.item_id = 128});
    }
    // Counts 0 and 1: position 0 of the mobile list and positions 0 and 1 of the static list are valid.
    builder.SetFreeLists({5, 6}, {300, 301, 302}).SetFreeCounts(0, 1);
    world_test::Level level = ReadLevel(Game::GK1, builder);
    const auto& objs = level.list->objInfo;
    EXPECT_EQ(objs[5].InUseFlag, 0);
    EXPECT_EQ(objs[6].InUseFlag, 1);
    EXPECT_EQ(objs[300].InUseFlag, 0);
    EXPECT_EQ(objs[301].InUseFlag, 0);
    EXPECT_EQ(objs[302].InUseFlag, 1);

    // On writing, count 0 still writes position 0 and the record it names as free.
    level.list->FreeMobileList = {};
    level.list->FreeMobileList[0] = 6;
    level.list->FreeMobileList[1] = 7;
    level.list->NoOfFreeMobile = 0;
    int64_t datalen = 0;
    const Bytes b = level.map->TileMapToBytes(level.ark, datalen, level.list.get());
    EXPECT_EQ(WordAt(b, 0x7300), 6);
    EXPECT_EQ(WordAt(b, 0x7302), 0);
    EXPECT_EQ(WordAt(b, 0x7C02), 0);
    EXPECT_EQ(WordAt(b, LevelBlockBuilder::RecordOffset(6)), 0) << "a listed record is written as zeros";
    EXPECT_EQ(WordAt(b, LevelBlockBuilder::RecordOffset(5)), 128);
    EXPECT_EQ(datalen, TileMap::LEVEL_BLOCK_SIZE);
}

TEST_F(LevelBlock, freeListEntriesOutsideTheListAreLoggedOnceWithACount) {
    world_test::UseItemTypes({});
    LevelBlockBuilder builder;
    builder.SetFreeCounts(200, 700);
    for (int p = 0; p <= 200; ++p) {
        builder.SetFreeEntry(true, p, static_cast<uint16_t>(p == 7 ? 9 : 5000 + p));
    }
    for (int p = 0; p <= 700; ++p) {
        builder.SetFreeEntry(false, p, 60000);
    }
    testing_support::LogCapture log;
    const world_test::Level level = ReadLevel(Game::GK1, builder);
    EXPECT_EQ(level.list->objInfo[9].InUseFlag, 0) << "the entries inside the list still count";
    const auto lines = std::count_if(log.Lines().begin(), log.Lines().end(), [](const std::string& line) {
        return line.find("outside the list") != std::string::npos;
    });
    EXPECT_EQ(lines, 2);
    EXPECT_TRUE(log.Contains("free list entry 0 at 0x7300 names record 5000"));
    EXPECT_TRUE(log.Contains("900 more entries name records outside the list"));
}

TEST_F(LevelBlock, tilesOfTheNothingTextureAreMarkedWithOneLogLineForTheLevel) {
    world_test::UseItemTypes({});
    LevelBlockBuilder builder;
    for (int x = 4; x < 14; ++x) {
        builder.SetTile(x, 9, {.type = 1, .floorTexture = 3});
    }
    std::vector<int> entries(70, 1);
    entries[3] = 236;
    testing_support::LogCapture log;
    const world_test::Level level = ReadLevel(Game::GK2, builder, 0, entries);
    EXPECT_TRUE(level.map->Tiles[4][9].isNothing);
    EXPECT_TRUE(level.map->Tiles[13][9].isNothing);
    EXPECT_FALSE(level.map->Tiles[14][9].isNothing);
    const auto lines = std::count_if(log.Lines().begin(), log.Lines().end(),
                                     [](const std::string& line) { return line.find("nothing") != std::string::npos; });
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(log.Contains("10 tiles have the nothing floor texture, the first at 4,9"));
}

TEST_F(LevelBlock, recordsZeroAndOneAreNeverInUseAfterReading) {
    world_test::UseItemTypes({});
    LevelBlockBuilder builder;
    for (int i : {0, 1, 2, 3}) {
        builder.SetRecord(i, {.item_id = 64 + i});
    }
    const world_test::Level level = ReadLevel(Game::GK1, builder);
    EXPECT_EQ(level.list->objInfo[0].InUseFlag, 0);
    EXPECT_EQ(level.list->objInfo[1].InUseFlag, 0);
    EXPECT_EQ(level.list->objInfo[0].item_id, 64) << "their bytes are still read";
    EXPECT_EQ(level.list->objInfo[3].InUseFlag, 1);
}

// getFreeSlot hands out slot 2 first, so a level saved in play can hold an object there.
TEST_F(LevelBlock, anObjectInSlotTwoSurvivesASaveAndReload) {
    world_test::UseItemTypes({});
    LevelBlockBuilder empty;
    std::vector<uint16_t> allMobile;
    std::vector<uint16_t> allStatic;
    for (int i = 2; i < 256; ++i) {
        allMobile.push_back(static_cast<uint16_t>(i));
    }
    for (int i = 256; i < 1024; ++i) {
        allStatic.push_back(static_cast<uint16_t>(i));
    }
    empty.SetFreeLists(allMobile, allStatic);
    world_test::Level level = ReadLevel(Game::GK1, empty);
    ObjectLoaderInfo* rat = ObjectLoader::newObject(level.list.get(), 67, 40, 0, 0, 1);
    ASSERT_NE(rat, nullptr);
    ASSERT_EQ(rat->index, 2);
    rat->npc_hp = 12;
    const Bytes saved = WriteLevel(level);

    LevelBlockBuilder reloaded;
    for (size_t i = 0; i < saved.size(); ++i) {
        reloaded.SetByte(i, saved[i]);
    }
    const world_test::Level again = ReadLevel(Game::GK1, reloaded);
    EXPECT_EQ(again.list->objInfo[2].InUseFlag, 1);
    EXPECT_EQ(again.list->objInfo[2].item_id, 67);
    EXPECT_EQ(again.list->objInfo[2].npc_hp, 12);
    EXPECT_EQ(again.list->objInfo[3].InUseFlag, 0);
}

TEST_F(LevelBlock, outOfRangeCountsAndEntriesAreClampedAndLogged) {
    world_test::UseItemTypes({});
    LevelBlockBuilder builder;
    builder.SetFreeEntry(true, 0, 40).SetFreeEntry(true, 1, 0xFFFF).SetFreeEntry(false, 3, 5000);
    builder.SetFreeCounts(0xFFFF, 0xFFFF);
    testing_support::LogCapture log;
    world_test::Level level = ReadLevel(Game::GK1, builder);
    EXPECT_EQ(level.list->NoOfFreeMobile, 253);
    EXPECT_EQ(level.list->NoOfFreeStatic, 767);
    EXPECT_EQ(level.list->objInfo[40].InUseFlag, 0);
    EXPECT_TRUE(log.Contains("exceed their lists"));
    EXPECT_TRUE(log.Contains("names record 65535"));

    // Written back, counts out of range never reach past the lists.
    level.list->NoOfFreeMobile = 5000;
    level.list->NoOfFreeStatic = -3;
    int64_t datalen = 0;
    const Bytes b = level.map->TileMapToBytes(level.ark, datalen, level.list.get());
    EXPECT_EQ(WordAt(b, 0x7C02), 253);
    EXPECT_EQ(WordAt(b, 0x7C04), 0);
}

TEST_F(LevelBlock, texturesMapsAreReadPerGame) {
    struct Case {
        Game game;
        int levelNo;
        int entry48;   // value read for a stored 5
        int lastEntry; // highest entry the block fills
        int ceiling;   // the tiles' ceiling texture position
    };
    const Case cases[] = {
        {Game::GK1, 0, 215, 63, 57},
        {Game::GK0, 0, 53, 62, 57},
        {Game::GK2, 3, 5, 69, 15},
        {Game::GK2, 68, 5, 69, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(world_test::GameId(c.game) + " level " + std::to_string(c.levelNo));
        world_test::UseItemTypes({});
        std::vector<int> stored(70);
        for (int i = 0; i < 70; ++i) {
            stored[i] = 100 + i;
        }
        stored[48] = 5;
        const world_test::Level level = ReadLevel(c.game, LevelBlockBuilder(), c.levelNo, stored);
        const auto& tm = level.map->texture_map;
        EXPECT_EQ(tm[0], 100);
        EXPECT_EQ(tm[48], c.entry48);
        EXPECT_EQ(tm[c.lastEntry], 100 + c.lastEntry);
        EXPECT_EQ(tm[c.lastEntry + 1], 0);
        EXPECT_EQ(level.map->Tiles[0][0].voltanCeilingTexture, c.ceiling);
        if (c.game == Game::GK1) {
            const Bytes written = level.map->TextureMapToBytes();
            EXPECT_EQ(written, LevelBlockBuilder::TextureMapBlock(Game::GK1, stored));
        }
    }
}

TEST_F(LevelBlock, overlaysComeFromTheOverlayBlockOrTheLevelBlockByGame) {
    LevelBlockBuilder builder;
    builder.SetOverlay(0, {.header = (300 << 6) | 0x15, .duration = 65535, .tileX = 12, .tileY = 40});
    builder.SetOverlay(63, {.header = 7 << 6, .duration = 9, .tileX = 1, .tileY = 2});
    for (Game game : {Game::GK1, Game::GK2, Game::GK0}) {
        SCOPED_TRACE(world_test::GameId(game));
        const world_test::Level level = ReadLevel(game, builder);
        const TileMap::Overlay& o = level.map->Overlays[0];
        if (game == Game::GK0) {
            EXPECT_EQ(o.header, 0);
            continue;
        }
        EXPECT_EQ(o.header, (300 << 6) | 0x15);
        EXPECT_EQ(o.link, 300);
        EXPECT_EQ(o.duration, 65535);
        EXPECT_EQ(o.tileX, 12);
        EXPECT_EQ(o.tileY, 40);
        EXPECT_EQ(level.map->Overlays[63].link, 7);
    }

    // Written back, only the link of the header is kept.
    const world_test::Level level = ReadLevel(Game::GK1, builder);
    const Bytes table = level.map->OverlayInfoToBytes();
    ASSERT_EQ(table.size(), 384u);
    EXPECT_EQ(WordAt(table, 0), 300 << 6);
    EXPECT_EQ(WordAt(table, 2), 65535);
    EXPECT_EQ(table[4], 12);
    EXPECT_EQ(table[5], 40);
}

TEST_F(LevelBlock, aGK2BlockEndingInsideTheOverlayTableKeepsTheEntriesItLacks) {
    GKClass::_RES = GKClass::GAME_GK2;
    LevelBlockBuilder builder;
    builder.SetOverlay(0, {.header = 1 << 6, .duration = 1});
    builder.SetOverlay(1, {.header = 2 << 6, .duration = 2});
    Bytes data = builder.LevelBlock(Game::GK2);
    data.resize(kBlock + 6 + 5); // entry 1 lacks its last byte
    DataLoader::GKBlock lev;
    lev.Data = data;
    lev.DataLen = static_cast<int64_t>(data.size());
    TileMap map(1);
    map.Overlays[1].duration = 77;
    map.BuildTileMapGK(1, lev, DataLoader::GKBlock{}, DataLoader::GKBlock{});
    EXPECT_EQ(map.Overlays[0].link, 1);
    EXPECT_EQ(map.Overlays[1].duration, 77);
}

TEST_F(LevelBlock, truncatedOrEmptyBlocksReadWithoutCrashing) {
    world_test::UseItemTypes({});
    const Bytes full = LevelBlockBuilder::FullLevel(3).LevelBlock(Game::GK1);
    for (size_t size : {size_t{0}, size_t{3}, size_t{0x4000 + 13}, size_t{0x7301}, kBlock - 1}) {
        SCOPED_TRACE(size);
        GKClass::_RES = GKClass::GAME_GK1;
        DataLoader::GKBlock lev;
        lev.Data.assign(full.begin(), full.begin() + static_cast<long>(size));
        lev.DataLen = static_cast<int64_t>(size);
        DataLoader::GKBlock tex;
        tex.Data = {1, 0, 2};
        testing_support::LogCapture log;
        TileMap map(0);
        ObjectLoader list;
        EXPECT_TRUE(map.BuildTileMapGK(0, lev, tex, DataLoader::GKBlock{}));
        list.LoadObjectList(map, lev);
        EXPECT_EQ(list.objInfo.size(), 1024u);
        EXPECT_TRUE(log.Contains("shorter than"));
    }
}

TEST_F(LevelBlock, gk1ItemIdsFrom464AreReadAsItemZero) {
    world_test::UseItemTypes({});
    LevelBlockBuilder builder;
    builder.SetRecord(400, {.item_id = 464}).SetRecord(401, {.item_id = 462});
    for (Game game : {Game::GK1, Game::GK0, Game::GK2}) {
        SCOPED_TRACE(world_test::GameId(game));
        const world_test::Level level = ReadLevel(game, builder);
        EXPECT_EQ(level.list->objInfo[400].item_id, game == Game::GK2 ? 464 : 0);
        EXPECT_EQ(level.list->objInfo[401].item_id, 462);
    }
}

TEST_F(LevelBlock, theDiagnosticListingShowsEveryFreeListPosition) {
    world_test::UseItemTypes({});
    LevelBlockBuilder builder;
    builder.SetFreeLists({9, 11}, {}).SetFreeEntry(true, 2, 77).SetFreeEntry(false, 767, 1000);
    ReadLevel(Game::GK1, builder);
    const auto text = engine::files::ReadAllText(engine::files::PersistentDataPath() + "_objInUse_At_Load_ark.txt");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->rfind("Mobile List\nMobile Free:0 = 9\nMobile Free:1 = 11\nCount:1\nMobile Junk:2 = 77\n", 0), 0u);
    EXPECT_NE(text->find("Mobile Junk:253 = 0\nStatic List\nStatic Free:0 = 0\nCount (static):0\nStatic Junk:1 = 0\n"),
              std::string::npos);
    EXPECT_NE(text->find("Static Junk:767 = 1000\n"), std::string::npos);
}

TEST_F(LevelBlock, readingAgainIntoTheSameModelStartsFromFreshTilesAndRecords) {
    world_test::UseItemTypes({});
    LevelBlockBuilder builder;
    builder.SetTile(3, 3, {.type = 1}).SetRecord(300, {.item_id = 128});
    world_test::Level level = ReadLevel(Game::GK1, builder);
    TileInfo& tile = level.map->Tiles[3][3];
    tile.Render = false;
    tile.DimX = 4;
    tile.TerrainChange = true;
    ObjectLoaderInfo& rec = level.list->objInfo[300];
    rec.texture = 9;
    rec.npc_health = 5;
    level.map->BuildTileMapGK(0, level.lev, level.tex, level.ovl);
    level.list->BuildObjectListGK(level.map->Tiles, level.list->objInfo, level.map->texture_map, level.lev, 0);
    EXPECT_TRUE(tile.Render);
    EXPECT_EQ(tile.DimX, 1);
    EXPECT_FALSE(tile.TerrainChange);
    EXPECT_EQ(tile.tileType, 1);
    EXPECT_EQ(rec.texture, 0);
    EXPECT_EQ(rec.npc_health, 0);
    EXPECT_EQ(rec.item_id, 128);
}
