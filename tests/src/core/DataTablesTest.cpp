/*
 * Builds binary game tables in memory, hands them to the table loaders and compares the decoded
 * fields with the values put in. The loaders mostly get a byte buffer and, where the games differ,
 * a game name; the last test makes them without arguments, so they look for their files under the
 * GameModel base path, with the game taken from GKClass::_RES. Truncated buffers show the shared
 * rule for damage: whole records before the cut are kept, the rest holds defaults or is dropped,
 * and the loss is logged. A loader does its reading while it is constructed, so each test only
 * inspects finished tables.
 */
#include "core/CommonObjectDatLoader.h"
#include "core/GKClass.h"
#include "core/GameModel.h"
#include "core/ObjectDatLoader.h"
#include "core/ObjectPropLoader.h"
#include "core/TerrainDatLoader.h"

#include "TestSupport.h"
#include "fixtures/Bytes.h"
#include "fixtures/GameFolder.h"
#include "fixtures/TableWriter.h"

#include "engine/core/Statics.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using namespace Hollowmark;

namespace {

// The base path that the last test stores in GameModel is static state, so it is reset after each
// test and cannot steer a later one.
struct DataTables : ::testing::Test {
    void TearDown() override { engine::Statics::ResetAll(); }
};

} // namespace

// Each write goes to table start + record size * index. The starts 2, 130, 154, 178, 306, 3378,
// 3426 and 3458 follow from the sizes: 16 melee records of 8 bytes end at 130, 32 armour records
// of 4 bytes end at 306, and 64 critters of 48 bytes end at 3378. Nonzero indexes are used so that
// a wrong record size shows up as well as a wrong start.
TEST_F(DataTables, objectsDatDecodesEveryTableAtItsOffset) {
    auto file = fixtures::BlankObjectsDat();
    for (int f = 0; f < 8; ++f) {
        file[2 + 8 * 3 + f] = static_cast<uint8_t>(10 + f); // melee 3
    }
    // The word is 0x0FFF. Damage is what remains after a shift right by 9, which gives 7 even
    // though the nine bits below are set.
    fixtures::Put16(file, 130 + 3 * 2, 7 << 9 | 0x1FF); // missile 2: damage 7, low bits ignored
    file[154 + 3 * 1] = 9;                              // launcher 1: damage 9
    // Ammunition is stored relative to item 16, so 3 is read back as 16 + 3 = 19.
    file[154 + 3 * 1 + 2] = 3;                          // ... fires ammunition item 19
    // The third byte, 99, lies between durability and category; it is filled so that a category
    // read one byte early would give 99 instead of 2.
    file[178 + 4 * 5] = 4, file[178 + 4 * 5 + 1] = 30, file[178 + 4 * 5 + 2] = 99, file[178 + 4 * 5 + 3] = 2;
    const size_t c = 306 + 48 * 10;
    // Byte 8 packs two values: 0x37 gives 3 for Remains from the high four bits and 7 for Blood
    // from the low four.
    file[c] = 5, file[c + 4] = 60, file[c + 8] = 0x37, file[c + 15] = 4, file[c + 16] = 81;
    // Attacks are triples of chance, damage and probability. Offset 25 is the third triple,
    // counted from offset 19, so the values must appear at index 2 of the three lists.
    file[c + 25] = 40, file[c + 26] = 12, file[c + 27] = 30;
    // In a loot byte the low bit says whether the slot is filled and the rest is the item: 0x85
    // gives 0x42, while 0x84 has the bit clear and gives -1. The loot word after them drops its
    // low four bits, so 0x1230 gives 0x123.
    file[c + 32] = 0x85, file[c + 33] = 0x84;
    fixtures::Put16(file, c + 34, 0x1230);
    fixtures::Put16(file, c + 40, 777);
    file[3378 + 3 * 4] = 40, file[3378 + 3 * 4 + 1] = 2, file[3378 + 3 * 4 + 2] = 8;
    file[3426 + 2 * 6] = 50, file[3426 + 2 * 6 + 1] = 3;
    // Food is one signed byte per item, so 0xFF is read as -1 and not 255. Item 15 is the last
    // byte of the table.
    file[3458 + 15] = 0xFF;

    const ObjectDatLoader dat(file);
    EXPECT_TRUE(dat.DataLoaded);
    const auto& m = dat.weaponStats[3];
    EXPECT_EQ(
        (std::vector{m.Slash, m.Bash, m.Stab, m.MinCharge, m.WeaponSpeed, m.MaxCharge, m.Skill, int{m.Durability}}),
        (std::vector{10, 11, 12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(dat.missileDamage[2], 7);
    // Both tables feed rangedStats. Launcher row 2 was left blank, so its zero wins there, and the
    // missile's 7 survives only in missileDamage.
    EXPECT_EQ(dat.rangedStats[2].damage, 0) << "the launcher table overwrites the missile damage";
    EXPECT_EQ(dat.rangedStats[1].damage, 9);
    EXPECT_EQ(dat.rangedStats[1].ammo, 19);
    EXPECT_EQ(dat.armourStats[5].protection, 4);
    EXPECT_EQ(dat.armourStats[5].durability, 30);
    EXPECT_EQ(dat.armourStats[5].category, 2);
    const auto& cr = dat.critterStats[10];
    EXPECT_EQ(cr.Level, 5);
    EXPECT_EQ(cr.AvgHit, 60);
    EXPECT_EQ(cr.Remains, 3);
    EXPECT_EQ(cr.Blood, 7);
    EXPECT_EQ(cr.Poison, 4);
    EXPECT_EQ(cr.Category, 81);
    EXPECT_EQ(cr.AttackChanceToHit[2], 40);
    EXPECT_EQ(cr.AttackDamage[2], 12);
    EXPECT_EQ(cr.AttackProbability[2], 30);
    EXPECT_EQ(cr.Loot, (std::vector{0x42, -1, 0x123, -1}));
    EXPECT_EQ(cr.Exp, 777);
    // Critter 11 was left blank: empty slots stay in the list as -1, so a loot index keeps its
    // meaning and the list keeps four entries.
    EXPECT_EQ(dat.critterStats[11].Loot, (std::vector{-1, -1, -1, -1}));
    EXPECT_EQ(dat.containerStats[4].capacity, 40);
    EXPECT_EQ(dat.containerStats[4].objectsMask, 2);
    EXPECT_EQ(dat.containerStats[4].slots, 8);
    EXPECT_EQ(dat.lightSourceStats[6].duration, 50);
    EXPECT_EQ(dat.lightSourceStats[6].brightness, 3);
    EXPECT_EQ(dat.nutritionStats[15].FoodValue, -1);
}

TEST_F(DataTables, aShortObjectsDatKeepsTheWholeRecordsAndDefaultsTheRestWithOneLogLine) {
    auto file = fixtures::BlankObjectsDat();
    file[306] = 4;      // critter 0, whole
    file[306 + 48] = 6; // critter 1, cut short below
    file[3458] = 20;    // food 0, lost
    // The cut leaves critter 0 whole (bytes 306 to 353) and 20 of the 48 bytes of critter 1, which
    // starts at 354, the 0x162 in the log line.
    file.resize(306 + 48 + 20);
    testing_support::LogCapture log;
    const ObjectDatLoader dat(file);
    EXPECT_FALSE(dat.DataLoaded);
    EXPECT_EQ(dat.critterStats[0].Level, 4);
    EXPECT_EQ(dat.critterStats[0].Loot.size(), 4u);
    EXPECT_EQ(dat.critterStats[1].Level, 0);
    // A torn record is not filled in part: its level byte is still in the buffer, yet the level
    // stays 0 and the attack lists stay empty.
    EXPECT_TRUE(dat.critterStats[1].AttackDamage.empty());
    EXPECT_EQ(dat.nutritionStats[0].FoodValue, 0);
    // The tables after the critters are lost too, but only the first break is reported.
    ASSERT_EQ(log.Lines().size(), 1u) << log.Joined();
    EXPECT_TRUE(log.Contains("OBJECTS.DAT")) << log.Joined();
    EXPECT_TRUE(log.Contains("critter record 1 at 0x162")) << log.Joined();
}

TEST_F(DataTables, comObjDatReadsItsBitFieldsAndTheCorrectionsOfEachGame) {
    std::vector<fixtures::ComObjRecord> records(512);
    // 0x20 is the pick-up bit alone, and 0xDF below is its complement, so the two records together
    // show that each flag is read from its own bit.
    records[10].flags = 0x20;
    records[11] = {.height = 40,
                   .radius = 5,
                   .animFlag = true,
                   .mass = 4000,
                   .flags = 0xDF,
                   .value = 0xBEEF,
                   .qualityClass = 3,
                   .canBelongTo = true,
                   .qualityType = 9};
    // These are the items whose flags the loader corrects after reading. They start with both
    // flags set, so a correction is visible as a flag that became 0.
    for (int id : {172, 279, 290, 302}) {
        records[static_cast<size_t>(id)].flags = 0x20;
        records[static_cast<size_t>(id)].canBelongTo = true;
    }
    const auto file = fixtures::ComObjDat(records);
    // 2 leading bytes + 512 records * 11 bytes = 5634.
    ASSERT_EQ(file.size(), 5634u);

    const CommonObjectDatLoader gk1(file, GKClass::GAME_GK1);
    ASSERT_EQ(gk1.properties.size(), 512u);
    const auto& ten = gk1.properties[10];
    EXPECT_EQ(ten.FlagCanBePickedUp, 1);
    EXPECT_EQ(ten.Flag0 + ten.Flag1 + ten.Flag2 + ten.FlagMagicObject + ten.FlagDecalObject + ten.Flag6 +
                  ten.FlagisContainer + ten.CanBelongTo,
              0);
    const auto& p = gk1.properties[11];
    EXPECT_EQ((std::vector{p.height, p.radius, p.animFlag, p.mass, p.Value, p.QualityClass, p.CanBelongTo,
                           p.QualityType, p.LookAt}),
              (std::vector{40, 5, 1, 4000, 0xBEEF, 3, 1, 9, 1}));
    EXPECT_EQ((std::vector{p.Flag0, p.Flag1, p.Flag2, p.FlagMagicObject, p.FlagDecalObject, p.FlagCanBePickedUp,
                           p.Flag6, p.FlagisContainer}),
              (std::vector{1, 1, 1, 1, 1, 0, 1, 1}));
    EXPECT_EQ(gk1.properties[302].FlagCanBePickedUp, 0);
    EXPECT_EQ(gk1.properties[279].FlagCanBePickedUp, 0);
    EXPECT_EQ(gk1.properties[172].CanBelongTo, 0);
    // Items 279 and 290 swap roles between the games: GK1 clears the pick-up flag of 279 and
    // leaves 290, and GK2 does the reverse. Item 302 is cleared in both, and only GK1 clears
    // CanBelongTo of 172.
    EXPECT_EQ(gk1.properties[290].FlagCanBePickedUp, 1);

    const CommonObjectDatLoader gk2(file, GKClass::GAME_GK2);
    EXPECT_EQ(gk2.properties[302].FlagCanBePickedUp, 0);
    EXPECT_EQ(gk2.properties[290].FlagCanBePickedUp, 0);
    EXPECT_EQ(gk2.properties[279].FlagCanBePickedUp, 1);
    EXPECT_EQ(gk2.properties[172].CanBelongTo, 1);

    // Too short for the corrections: read as it stands; a torn last record is dropped and logged.
    records.resize(300);
    auto small = fixtures::ComObjDat(records);
    // 300 records take 3302 bytes. Without the last 4, record 299 has 7 of its 11 bytes, so 299
    // records remain.
    small.resize(small.size() - 4);
    testing_support::LogCapture log;
    const CommonObjectDatLoader shortTable(small, GKClass::GAME_GK1);
    EXPECT_EQ(shortTable.properties.size(), 299u);
    // Item 172 is within this table, but its GK1 correction is skipped as well: a short table gets
    // no corrections, not just the ones that fit.
    EXPECT_EQ(shortTable.properties[172].CanBelongTo, 1);
    EXPECT_TRUE(log.Contains("COMOBJ.DAT")) << log.Joined();
    // At answers null on either side of the table, so callers can pass an unchecked index and test
    // the pointer.
    EXPECT_EQ(shortTable.At(299), nullptr);
    EXPECT_EQ(shortTable.At(-1), nullptr);
}

TEST_F(DataTables, objPropDatReadsItsRecordsFromTheirOffset) {
    std::vector<fixtures::ObjPropRecord> records(476);
    // Only the last record is filled, so a wrong start or record size would miss it. Mass must
    // keep its sign, while flags 0x8001 must come out as 32769 and not as a negative number.
    records[475] = {.mass = -5,
                    .hp = 0x1234,
                    .armour = 7,
                    .render = 2,
                    .vulner = 9,
                    .defence = 11,
                    .flags = 0x8001,
                    .threeDMod = 300,
                    .frames = 4};
    const ObjectPropLoader props(fixtures::ObjPropDat(records));
    ASSERT_EQ(props.properties.size(), 476u);
    const auto& p = props.properties[475];
    EXPECT_EQ((std::vector{p.Mass, p.hp, p.armour, p.Render, p.Vulner, p.defence, p.flags, p.ThreeDMod, p.frames}),
              (std::vector{-5, 0x1234, 7, 2, 9, 11, 0x8001, 300, 4}));
    EXPECT_TRUE(props.DataLoaded);
}

TEST_F(DataTables, terrainDatFillsWallAndFloorCodesAndGk2LeavesTheFloorHalfZero) {
    // Each entry holds its own index, so a shifted read shows at once.
    std::vector<int> codes(512);
    std::iota(codes.begin(), codes.end(), 0);
    const auto file = fixtures::TerrainDat(codes);
    const TerrainDatLoader gk1(file, GKClass::GAME_GK1);
    EXPECT_EQ(gk1.Terrain[7], 7);
    EXPECT_EQ(gk1.Terrain[300], 300);
    const TerrainDatLoader gk2(file, GKClass::GAME_GK2);
    EXPECT_EQ(gk2.Terrain[255], 255);
    // The buffer holds nonzero codes for these entries, so the zeros prove that GK2 ignores the
    // upper half instead of copying it.
    for (int e = 256; e < 512; ++e) {
        ASSERT_EQ(gk2.Terrain[static_cast<size_t>(e)], 0) << e;
    }
    testing_support::LogCapture log;
    // Codes take two bytes: 301 bytes hold 150 whole codes, entries 0 to 149, and the odd byte is
    // dropped.
    const TerrainDatLoader torn(std::span<const uint8_t>(file).first(301), GKClass::GAME_GK1);
    EXPECT_EQ(torn.Terrain[149], 149);
    EXPECT_EQ(torn.Terrain[150], 0);
    EXPECT_TRUE(log.Contains("TERRAIN.DAT")) << log.Joined();
}

TEST_F(DataTables, getTerrainKnowsTheCodesAndLogsTheRest) {
    struct Case {
        int code;
        int type;
    };
    // Code 232 is turned into type 193, but 193 is not itself a known code, so a type must not be
    // passed through getTerrain again.
    for (const Case c : {Case{0, 0}, Case{16, 16}, Case{11, 11}, Case{248, 248}, Case{232, 193}, Case{1, -1},
                         Case{17, -1}, Case{193, -1}}) {
        testing_support::LogCapture log;
        EXPECT_EQ(TerrainDatLoader::getTerrain(c.code), c.type) << c.code;
        // The comparison works both ways: an unknown code must be logged, and a known one must not
        // be.
        EXPECT_EQ(log.Contains("terrain unknown:" + std::to_string(c.code)), c.type == -1) << c.code;
    }
}

TEST_F(DataTables, readersFindTheirFilesInTheGameFolderAndAMissingFileLeavesEmptyTables) {
    fixtures::GameFolder folder;
    GameModel::CurrentModel().BasePath = folder.BasePath();
    // The demo reads DTERRAIN.DAT where GK1 reads TERRAIN.DAT, so the choice of game must precede
    // the loaders.
    GKClass::_RES = GKClass::GAME_GKDEMO;
    std::vector<int> codes(512, 16);
    folder.Write("DATA/DTERRAIN.DAT", fixtures::TerrainDat(codes));
    std::vector<fixtures::ComObjRecord> records(3, {.mass = 12});
    folder.Write("DATA/COMOBJ.DAT", fixtures::ComObjDat(records));
    EXPECT_EQ(TerrainDatLoader().Terrain[511], 16);
    EXPECT_EQ(CommonObjectDatLoader().properties.size(), 3u);

    testing_support::LogCapture log;
    EXPECT_TRUE(ObjectPropLoader().properties.empty());
    EXPECT_FALSE(ObjectDatLoader().DataLoaded);
    // Only the demo's terrain file exists in the folder, so after this switch the terrain is
    // missing and its entries stay 0.
    GKClass::_RES = GKClass::GAME_GK1;
    EXPECT_EQ(TerrainDatLoader().Terrain[511], 0);
    EXPECT_TRUE(log.Contains("OBJPROP.DAT"));
    EXPECT_TRUE(log.Contains("OBJECTS.DAT"));
    EXPECT_TRUE(log.Contains("TERRAIN.DAT"));
}
