/*
 * Checks the object property tables of the games: which table a game id selects, where each one
 * ends, the rules its rows share, and sample rows where they differ. The game id is shared static
 * state that ObjectMasters reads while it is constructed, so tables are made through one helper
 * that sets it and puts it back. Row comparison and id filtering are shared helpers too, which
 * lets a test compare whole lists of ids instead of single rows.
 */
#include "objects/ObjectMasters.h"

#include "objects/ObjectInteraction.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using Hollowmark::GKClass;
using Hollowmark::ObjectMasters;
using OI = Hollowmark::ObjectInteraction;
using Row = ObjectMasters::ObjectProperties;

namespace {

// The id must be set before the table is constructed, because that is when the rows are chosen.
// Afterwards it goes back to GK1, so a table built for one game does not change what later code
// sees. The finished table keeps its rows, which is why tables of several games can be held side
// by side.
ObjectMasters TableOf(const std::string& gameId) {
    GKClass::_RES = gameId;
    ObjectMasters table;
    GKClass::_RES = GKClass::GAME_GK1;
    return table;
}

// Compares field by field, covering every value that InitObj takes. A new column has to be added
// here as well, or differences in it go unnoticed.
bool Same(const Row& a, const Row& b) {
    return a.index == b.index && a.objClass == b.objClass && a.objSubClass == b.objSubClass &&
           a.objSubClassIndex == b.objSubClassIndex && a.type == b.type && a.desc == b.desc &&
           a.WorldIndex == b.WorldIndex && a.isUseable == b.isUseable && a.isMoveable == b.isMoveable &&
           a.InventoryIndex == b.InventoryIndex && a.startFrame == b.startFrame && a.useSprite == b.useSprite;
}

// A row nobody filled equals a default-constructed one.
bool IsZero(const Row& row) {
    return Same(row, Row{});
}

// Gives the matching ids in ascending order, so expected lists must be ascending too. It takes a
// plain function pointer: a lambda passed here cannot capture anything.
std::vector<int> Ids(const ObjectMasters& table, bool (*pick)(const Row&)) {
    std::vector<int> ids;
    for (int id = 0; id < ObjectMasters::RowCount; ++id) {
        if (pick(table.objProp[id])) {
            ids.push_back(id);
        }
    }
    return ids;
}

// Both ends are included: Range(465, 499) holds 35 ids.
std::vector<int> Range(int from, int to) {
    std::vector<int> ids;
    for (int id = from; id <= to; ++id) {
        ids.push_back(id);
    }
    return ids;
}

} // namespace

TEST(ObjectMasters, theDemoReadsTheGK1RowsAndVoltanTheGK2Rows) {
    const ObjectMasters gk0 = TableOf(GKClass::GAME_GKDEMO), gk1 = TableOf(GKClass::GAME_GK1);
    const ObjectMasters gk2 = TableOf(GKClass::GAME_GK2), voltan = TableOf(GKClass::GAME_VOLTAN);
    int differences = 0;
    for (int id = 0; id < ObjectMasters::RowCount; ++id) {
        EXPECT_TRUE(Same(gk0.objProp[id], gk1.objProp[id])) << id;
        EXPECT_TRUE(Same(voltan.objProp[id], gk2.objProp[id])) << id;
        differences += !Same(gk1.objProp[id], gk2.objProp[id]);
    }
    // Guards the comparisons above: if the game id were ignored and all four tables came out the
    // same, they would pass as well.
    EXPECT_GT(differences, 100);
}

TEST(ObjectMasters, rowsPastEachTableAndIdsOutsideTheArrayReadAsEmptyRows) {
    const ObjectMasters gk1 = TableOf(GKClass::GAME_GK1), gk2 = TableOf(GKClass::GAME_GK2);
    // GK1 has one row more than GK2. Its last row, 464, is a filler that borrows the images of row
    // 463, while GK2 stops at 463, so the empty rows start at 465 and 464.
    const Row& last = gk1.objProp[464];
    EXPECT_EQ(last.desc, "outofrange");
    EXPECT_EQ(last.WorldIndex, 463);
    EXPECT_EQ(last.InventoryIndex, 463);
    EXPECT_EQ(gk2.objProp[463].desc, "a_moving_door");
    EXPECT_EQ(Ids(gk1, IsZero), Range(465, 499));
    EXPECT_EQ(Ids(gk2, IsZero), Range(464, 499));
    // 500 is the first id past the array. Reading such an id, or a negative one, yields an empty
    // row instead of running outside the storage.
    for (int id : {-1, 500, 511, 1 << 20}) {
        EXPECT_TRUE(IsZero(gk1.objProp[id])) << id;
        // An empty row's type equals NPC_TYPE, so the type alone cannot tell a missing row from a
        // real NPC row.
        EXPECT_EQ(gk2.objProp[id].type, OI::NPC_TYPE) << id;
    }
    EXPECT_EQ(ObjectMasters::Rows::size(), 500);
}

TEST(ObjectMasters, everyRowFollowsTheTableWideRules) {
    for (const std::string& game : {GKClass::GAME_GK1, GKClass::GAME_GK2}) {
        const ObjectMasters table = TableOf(game);
        // Counts the filled rows: ids 0..464 for GK1 and 0..463 for GK2. The empty rows behind
        // them would fail the index and description checks.
        const int rows = game == GKClass::GAME_GK1 ? 465 : 464;
        for (int id = 0; id < rows; ++id) {
            const Row& row = table.objProp[id];
            SCOPED_TRACE(game + " row " + std::to_string(id));
            EXPECT_EQ(row.index, id);
            EXPECT_EQ(row.objClass + row.objSubClass + row.objSubClassIndex, 0);
            EXPECT_FALSE(row.desc.empty());
            EXPECT_TRUE(row.type >= 0 && row.type <= 136 && row.type != 20);
            if (id >= 232 && id <= 255) { // rune stones: the plain runestone in the world, their own in inventory
                EXPECT_EQ(row.type, OI::RUNE);
                EXPECT_EQ(row.WorldIndex, 224);
                EXPECT_EQ(row.InventoryIndex, id);
            } else if (id != 464) {
                EXPECT_EQ(row.WorldIndex, id);
                EXPECT_EQ(row.InventoryIndex, id);
            }
            const std::set<int> trapsAndTriggers{
                OI::A_DAMAGE_TRAP,      OI::A_TELEPORT_TRAP,       OI::A_ARROW_TRAP,          OI::A_DO_TRAP,
                OI::A_PIT_TRAP,         OI::A_CHANGE_TERRAIN_TRAP, OI::A_SPELLTRAP,           OI::A_CREATE_OBJECT_TRAP,
                OI::A_DOOR_TRAP,        OI::A_WARD_TRAP,           OI::A_TELL_TRAP,           OI::A_DELETE_OBJECT_TRAP,
                OI::AN_INVENTORY_TRAP,  OI::A_SET_VARIABLE_TRAP,   OI::A_CHECK_VARIABLE_TRAP, OI::A_COMBINATION_TRAP,
                OI::A_TEXT_STRING_TRAP, OI::A_MOVE_TRIGGER,        OI::A_PICK_UP_TRIGGER,     OI::A_USE_TRIGGER,
                OI::A_LOOK_TRIGGER,     OI::A_STEP_ON_TRIGGER,     OI::AN_OPEN_TRIGGER,       OI::AN_UNLOCK_TRIGGER,
                OI::AN_OSCILLATOR,      OI::A_TIMER_TRIGGER,       OI::A_SCHEDULED_TRIGGER,   OI::A_CHANGE_FROM_TRAP,
                OI::A_CHANGE_TO_TRAP,   OI::AN_EXPERIENCE_TRAP,    OI::A_NULL_TRAP,           OI::A_PRESSURE_TRIGGER,
                OI::A_CLOSE_TRIGGER,    OI::AN_ENTER_TRIGGER,      OI::A_JUMP_TRAP,           OI::A_SKILL_TRAP,
                OI::AN_EXIT_TRIGGER,    OI::A_PROXIMITY_TRAP,      OI::A_BRIDGE_TRAP,         OI::SPECIAL_EFFECT};
            const bool trapOrTrigger = trapsAndTriggers.contains(row.type);
            // The rule runs one way only: a trap or trigger can be neither used nor moved, but
            // other types may have both flags off as well.
            if (trapOrTrigger) {
                EXPECT_FALSE(row.isUseable || row.isMoveable);
            }
            if (game == GKClass::GAME_GK1) {
                EXPECT_EQ(row.desc.find('&'), std::string::npos); // GK1 joins singular and plural with "_"
            }
        }
    }
}

TEST(ObjectMasters, sampleRowsShowWhereTheTwoGamesDiffer) {
    const ObjectMasters gk1 = TableOf(GKClass::GAME_GK1), gk2 = TableOf(GKClass::GAME_GK2);
    struct Case {
        int id;
        int gk1Type;
        int gk2Type;
    };
    // Most ids here change their type between the games. Rows 463 and 0 have the same type in
    // both, so the list also shows that the tables are not simply shifted against each other.
    const Case cases[] = {
        {152, OI::CLUTTER, OI::WAND},
        {146, OI::TORCH, OI::A_CANDLE},
        {161, OI::TREASURE, OI::A_STORAGECRYSTAL},
        {29, OI::WEAPON, OI::BOUNCING_PROJECTILE},
        {290, OI::SILVERSEED, OI::ORB},
        {295, OI::SPIKE, OI::FORCEFIELD},
        {312, OI::SCROLL, OI::BOOK},
        {313, OI::SCROLL, OI::MAPPIECE},
        {394, OI::A_TELL_TRAP, OI::A_SKILL_TRAP},
        {399, OI::A_COMBINATION_TRAP, OI::A_NULL_TRAP},
        {420, OI::A_STEP_ON_TRIGGER, OI::A_PRESSURE_TRIGGER},
        {436, OI::SCENERY, OI::A_PRESSURE_TRIGGER},
        {461, OI::SOUND, OI::NPC_WISP},
        {463, OI::A_MOVING_DOOR, OI::A_MOVING_DOOR},
        {79, OI::NPC_VOID, OI::NPC_TYPE},
        {0, OI::WEAPON, OI::WEAPON},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gk1.objProp[c.id].type, c.gk1Type) << "GK1 row " << c.id;
        EXPECT_EQ(gk2.objProp[c.id].type, c.gk2Type) << "GK2 row " << c.id;
    }
    EXPECT_EQ(gk1.objProp[145].desc, "a_torch_torches");
    EXPECT_EQ(gk2.objProp[145].desc, "a_torch&torches");
    EXPECT_EQ(gk1.objProp[272].desc, "a_picture");
    EXPECT_EQ(gk2.objProp[82].desc, "a_yeti&yeti");

    // The second set of GK2 trigger rows repeats the first.
    for (int id = 416; id <= 428; ++id) {
        EXPECT_EQ(gk2.objProp[id].type, gk2.objProp[id + 16].type) << id;
    }
}

TEST(ObjectMasters, spriteAndAnimationColumnsOfTheEffectObjects) {
    const ObjectMasters gk1 = TableOf(GKClass::GAME_GK1), gk2 = TableOf(GKClass::GAME_GK2);
    // Has to stay in ascending order, because it is compared directly with the result of Ids.
    std::vector<int> noSprite{352, 353, 354, 358};
    for (int id = 366; id <= 383; ++id) {
        noSprite.push_back(id);
    }
    // The description check leaves out the empty rows past the end of the table, so only real rows
    // with a zero are listed.
    const auto useSpriteZero = [](const Row& row) { return row.useSprite == 0 && !row.desc.empty(); };
    EXPECT_EQ(Ids(gk1, useSpriteZero), noSprite);
    EXPECT_TRUE(Ids(gk2, useSpriteZero).empty());

    struct Case {
        int id;
        int gk1StartFrame, gk1UseSprite;
        int gk2StartFrame, gk2UseSprite;
    };
    const Case cases[] = {
        {144, 1, 1, 0, 1}, {449, 17, 4, 15, 4}, {450, 21, 5, 19, 5}, {451, 26, 5, 24, 4}, {453, 36, 4, 1, 1},
        {456, 9, 4, 9, 2}, {457, 5, 4, 5, 4},   {460, 0, 1, 48, 4},  {462, 0, 1, 56, 6},  {0, 0, 1, 0, 1},
    };
    // Neighbouring rows can continue one another: in GK1, row 449 starts at 17 with 4, row 450 at
    // 21 with 5, and row 451 at 26. Changing one of these numbers means checking the rows after
    // it.
    for (const Case& c : cases) {
        EXPECT_EQ(gk1.objProp[c.id].startFrame, c.gk1StartFrame) << "GK1 row " << c.id;
        EXPECT_EQ(gk1.objProp[c.id].useSprite, c.gk1UseSprite) << "GK1 row " << c.id;
        EXPECT_EQ(gk2.objProp[c.id].startFrame, c.gk2StartFrame) << "GK2 row " << c.id;
        EXPECT_EQ(gk2.objProp[c.id].useSprite, c.gk2UseSprite) << "GK2 row " << c.id;
    }

    // GK1 effect objects move and, but for the fountain, can be used; GK2's mostly neither.
    for (int id = 448; id <= 459; ++id) {
        EXPECT_TRUE(gk1.objProp[id].isMoveable) << id;
        // Row 457 is the fountain, the one row in this range that must not be usable.
        EXPECT_EQ(gk1.objProp[id].isUseable, id != 457) << id;
    }
    EXPECT_TRUE(gk2.objProp[449].isUseable && gk2.objProp[449].isMoveable);
    EXPECT_TRUE(gk2.objProp[461].isUseable && !gk2.objProp[461].isMoveable);
    EXPECT_FALSE(gk2.objProp[450].isUseable || gk2.objProp[450].isMoveable);
}

TEST(ObjectMasters, initObjTakesTheInventoryImageBeforeTheFlags) {
    ObjectMasters table = TableOf(GKClass::GAME_GK1);
    // Row 470 is empty in GK1, so no real row is overwritten. Nearly all numbers differ, so two
    // swapped arguments would show up in the checks below.
    table.InitObj(470, 1, 2, 3, OI::KEY, "a_test_key", 11, 12, true, false, 13, 14);
    const Row& row = table.objProp[470];
    // Packs the three class parts into one number: 1, 2 and 3 in the right order give 123, any
    // other order does not.
    EXPECT_EQ(row.objClass * 100 + row.objSubClass * 10 + row.objSubClassIndex, 123);
    EXPECT_EQ(row.WorldIndex, 11);
    EXPECT_EQ(row.InventoryIndex, 12);
    EXPECT_TRUE(row.isUseable);
    EXPECT_FALSE(row.isMoveable);
    EXPECT_EQ(row.startFrame, 13);
    EXPECT_EQ(row.useSprite, 14);
    // 500 is one past the last valid id, so the write must be dropped and the id must still read
    // as an empty row.
    table.InitObj(500, 0, 0, 0, OI::KEY, "outside", 0, 0, true, true, 0, 1); // logged and ignored
    EXPECT_TRUE(IsZero(table.objProp[500]));
}
