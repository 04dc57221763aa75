// GK2's scheduled-event archive and its rows: reading (whole, empty and damaged archives), the gates (level,
// level groups, the block's quest clock, condition rows), used-up rows, the actions on creatures and triggers,
// and the report lines.
#include "TrapTestSupport.h"

#include "core/ObjectDatLoader.h"
#include "creatures/NPC.h"
#include "fixtures/ScdArkWriter.h"
#include "traps/a_scheduled_trigger.h"
#include "traps/a_use_trigger.h"
#include "traps/event_processor.h"
#include "world/TileMap.h"

#include "TestSupport.h"

#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Hollowmark;
using fixtures::ScdArkWriter;
using ScdRow = fixtures::ScdArkWriter::Row;
using OI = ObjectInteraction;

namespace {

// Builds scheduled-event archives in memory, reads them back and runs their rows against creatures
// and triggers in a small GK2 world. Rows written with ScdArkWriter go through ReadArchive into an
// event_processor, and ProcessEvents then applies them to the level in play. Tests set quest
// variables, clocks or the level between runs, because those decide which rows may run. Results
// show in creature fields, in the firings noted by recording traps, in the log and in the number
// of rows left. The reading and report tests work on archives alone and need no world.
class ScheduledEvents : public traps_test::TrapTest {
protected:
    ScheduledEvents() {
        GKEBase::_RES = GKEBase::GAME_GK2;
        world->Tilemaps.resize(1);
        world->Tilemaps[0] = std::make_unique<TileMap>(0);
        world->objDat = std::make_unique<ObjectDatLoader>();
        // critterStats starts at item 64, so item 70 is entry 6 and item 71 entry 7. Their
        // different races let a test tell a row aimed at a race from one that hits every creature.
        world->objDat->critterStats[70 - 64].Race = 6;
        world->objDat->critterStats[71 - 64].Race = 9;
        Row(70, OI::NPC_TYPE);
        Row(71, OI::NPC_TYPE);
        Row(418, OI::A_USE_TRIGGER);
        Row(444, OI::A_SCHEDULED_TRIGGER);
    }

    // The level in play becomes level n (its map and list move there).
    void PlayOnLevel(int n) {
        const auto from = static_cast<size_t>(world->LevelNo);
        const auto to = static_cast<size_t>(n);
        // Both lists grow to hold slot n before the swap and never shrink. Going from level 0 to 9
        // exchanges slots 0 and 9, so a later PlayOnLevel(0) puts everything back.
        for (auto* levels : {&world->objectList}) {
            levels->resize(std::max(levels->size(), to + 1));
            std::swap((*levels)[from], (*levels)[to]);
        }
        world->Tilemaps.resize(std::max(world->Tilemaps.size(), to + 1));
        std::swap(world->Tilemaps[from], world->Tilemaps[to]);
        world->LevelNo = static_cast<int16_t>(n);
    }
    // A creature at list index `index` on tile (x, y).
    NPC& Creature(int index, int item_id, int whoami, int x, int y) {
        ObjectLoaderInfo& rec = Record(index, item_id);
        rec.npc_whoami = static_cast<int16_t>(whoami);
        ObjectInteraction& o = MakeComponent(index, nullptr);
        o.transform().position(GKEBase::CurrentTileMap()->getTileVector(x, y));
        o.npc_whoami = static_cast<int16_t>(whoami);
        // A known start value: a test reads 20 as untouched and -1 as killed.
        o.npc_hp = 20;
        return o.sceneObject().AddComponent<NPC>();
    }
    // A trigger of item `item_id` at list index `index` on tile (x, y), firing a recording trap.
    template <typename T>
    std::string TriggerOnTile(int index, int item_id, int x, int y, int trapIndex) {
        // The name is copied out because a trap with flags 0 is spent once it has fired through a
        // trigger. The trigger's flags of 6 let it fire and stay.
        const std::string trap = Trap(trapIndex, 0).sceneObject().name();
        Make<T>(index, item_id, 6, trapIndex);
        records[static_cast<size_t>(index)].ObjectTileX = static_cast<int16_t>(x);
        records[static_cast<size_t>(index)].ObjectTileY = static_cast<int16_t>(y);
        return trap;
    }
    // The processor over an archive of these blocks.
    static std::unique_ptr<event_processor> Processor(const std::vector<std::vector<ScdRow>>& blocks) {
        ScdArkWriter scd;
        for (const auto& rows : blocks) {
            scd.AddBlock(rows);
        }
        auto events = std::make_unique<event_processor>("");
        // The blocks are put in directly, so a test runs exactly the rows it wrote, numbered in
        // the order given.
        events->events_blocks = event_processor::ReadArchive(scd.Bytes());
        return events;
    }
    static int Rows(const event_processor& events, size_t block) {
        int n = 0;
        // Slots can be null, so the vector's size may be larger than the number of rows left. A
        // block number that does not exist throws through at().
        for (const auto& row : events.events_blocks.at(block).events) {
            n += row ? 1 : 0;
        }
        return n;
    }
};

} // namespace

TEST(ScdArk, readsBlocksRowsAndTheirKindsFromOffsetZeroOnAndCutsWhatRunsPastTheEnd) {
    ScdArkWriter scd;
    // Row::Of takes the level, the kind, pairs of byte offset and value, and optionally a clock.
    // Here {4, 7} comes back as RawData[4] == 7, and the last argument 9 as x_clock.
    scd.AddBlock({ScdRow::Of(3, 1, {{3, 0}, {4, 7}, {5, 2}, {6, 1}}), ScdRow::Of(246, 10, {{3, 2}, {4, 1}, {8, 5}}, 9),
                  ScdRow::Of(0, 77, {})});
    // Two ways for a block to be empty: this one has offset 0 in the directory, the next one is
    // present but has no rows. Both must keep their place, or later blocks would get the wrong
    // number.
    scd.AddEmptyBlock();
    scd.AddBlock({});
    const std::vector<uint8_t> bytes = scd.Bytes();
    const auto blocks = event_processor::ReadArchive(bytes);
    ASSERT_EQ(blocks.size(), 3u);
    ASSERT_EQ(blocks[0].events.size(), 3u);
    EXPECT_EQ(blocks[0].eventheader[0], 3) << "the header keeps its row count";
    const event_base& goal = *blocks[0].events[0];
    EXPECT_EQ(goal.EventName(), "Set_Goal");
    EXPECT_EQ(goal.LevelNo, 3);
    EXPECT_EQ(goal.type, 1);
    EXPECT_EQ(goal.BlockNo, 0);
    EXPECT_EQ(goal.RawData[4], 7);
    EXPECT_EQ(blocks[0].events[1]->EventName(), "Conditional");
    EXPECT_EQ(blocks[0].events[1]->LevelNo, 246);
    EXPECT_EQ(blocks[0].events[1]->x_clock, 9);
    EXPECT_EQ(blocks[0].events[2]->EventName(), "Base") << "a type without a kind of its own";
    EXPECT_TRUE(blocks[1].events.empty()) << "offset 0";
    EXPECT_TRUE(blocks[2].events.empty()) << "no rows";

    // Damage: a block count beyond the directory, a length past the end, more rows than the block holds.
    testing_support::LogCapture log;
    std::vector<uint8_t> damaged = bytes;
    // The first two bytes hold the block count, now 65535. The reader has to limit it by the size
    // of the archive.
    damaged[0] = 0xff;
    damaged[1] = 0xff;
    EXPECT_LE(event_processor::ReadArchive(damaged).size(), (damaged.size() - 6) / 12);
    ScdArkWriter one;
    one.AddBlock({ScdRow::Of(3, 1, {}), ScdRow::Of(3, 3, {})});
    std::vector<uint8_t> cut = one.Bytes();
    // Rows in these tests use offsets up to 9, so losing 8 bytes leaves the second row incomplete
    // and the first one whole.
    cut.resize(cut.size() - 8);
    const auto cutBlocks = event_processor::ReadArchive(cut);
    ASSERT_GE(cutBlocks.size(), 1u);
    EXPECT_EQ(cutBlocks[0].events.size(), 1u) << "the first row still fits";
    std::vector<uint8_t> tooMany = bytes;
    const int64_t first = 6 + 16 * 3; // block 0 starts right after the GK2 directory
    // The directory ends at 6 + 16 * 3 = 54, where block 0 starts with its row count. Changing 3
    // to 200 must still give the three real rows and one log line.
    tooMany[static_cast<size_t>(first)] = 200;
    EXPECT_EQ(event_processor::ReadArchive(tooMany)[0].events.size(), 3u);
    EXPECT_TRUE(log.Contains("names 200 rows but holds 3")) << log.Joined();
    EXPECT_TRUE(event_processor::ReadArchive(std::vector<uint8_t>{1, 0}).empty());
}

TEST_F(ScheduledEvents, aFailedConditionClosesTheBlocksGateUntilTheNextBlockAndSetGoalRowsStay) {
    NPC& guard = Creature(5, 70, 12, 20, 20);
    NPC& victim = Creature(6, 70, 13, 21, 21);
    // The condition wants quest variable 4 to equal 1. The kill row (creature 13) and the kind 255
    // row depend on it, the kind 1 row does not. Block 1 removes creature 99, which does not exist
    // here, so only the row count shows that it ran.
    auto events = Processor({
        {ScdRow::Of(0, 10, {{3, 4}, {4, 1}, {8, 1}}), ScdRow::Of(0, 3, {{4, 13}}), ScdRow::Of(0, 1, {{4, 12}, {5, 7}, {6, 2}}),
         ScdRow::Of(0, 255, {{4, 12}, {5, 8}, {6, 3}})},
        {ScdRow::Of(0, 245, {{4, 99}})},
    });
    quest->QuestVariables[4] = 0;
    events->ProcessEvents();
    EXPECT_EQ(victim.npc_hp(), 20) << "the gate is shut";
    EXPECT_EQ(guard.npc_goal(), 7) << "a set-goal row minds only its own condition";
    EXPECT_EQ(guard.npc_gtarg(), 2);
    EXPECT_EQ(Rows(*events, 1), 0) << "the next block starts open: its row ran and is used up";

    quest->QuestVariables[4] = 1;
    events->ProcessEvents();
    // With the gate open, the rows run in order: kind 1 sets goal 7 again, then kind 255
    // overwrites it with 8.
    EXPECT_EQ(victim.npc_hp(), -1) << "killed outright";
    EXPECT_EQ(guard.npc_goal(), 8) << "the alternative row runs once the gate is open";
    EXPECT_EQ(Rows(*events, 0), 3) << "the kill row is used up, the condition and goal rows stay";

    // A condition on a variable outside its list fails.
    auto outside = Processor({{ScdRow::Of(0, 10, {{3, 200}, {4, 0}, {8, 0}}), ScdRow::Of(0, 3, {{4, 12}})}});
    outside->ProcessEvents();
    EXPECT_EQ(guard.npc_hp(), 20);
}

TEST_F(ScheduledEvents, levelGroupRowsRunOnEveryMatchingLevelAndClockRowsWaitForTheirBlocksClock) {
    NPC& npc = Creature(5, 70, 12, 20, 20);
    // A block's position picks its clock. The empty middle block makes the last one block 2, whose
    // row with clock 3 watches x_clocks[2].
    auto events = Processor({
        {ScdRow::Of(246, 248, {{4, 6}, {5, 4}})},
        {},
        {ScdRow::Of(0, 249, {{3, 9}, {5, 12}, {6, 30}, {7, 31}}, 3)},
    });
    events->ProcessEvents();
    EXPECT_NE(npc.npc_attitude(), 4) << "a group of levels 8 to 15";
    PlayOnLevel(9);
    // Set back to 0 before each run, so that a 4 can only come from the run that follows.
    npc.npc_attitude(0);
    events->ProcessEvents();
    EXPECT_EQ(npc.npc_attitude(), 4);
    npc.npc_attitude(0);
    events->ProcessEvents();
    EXPECT_EQ(npc.npc_attitude(), 4) << "a group row is never used up";
    EXPECT_EQ(Rows(*events, 0), 1);

    PlayOnLevel(0);
    quest->x_clocks[2] = 2;
    events->ProcessEvents();
    EXPECT_EQ(npc.npc_goal(), 0) << "clock 2 is not yet 3";
    quest->x_clocks[2] = 3;
    events->ProcessEvents();
    EXPECT_EQ(npc.npc_goal(), 9);
    EXPECT_EQ(npc.npc_xhome(), 30);
    EXPECT_EQ(npc.npc_yhome(), 31);
    EXPECT_EQ(Rows(*events, 2), 0);

    // A block numbered 16 or more has no clock: its clock rows never run.
    std::vector<std::vector<ScdRow>> blocks(17);
    // Sixteen empty blocks come first. Creature 12 is on the level in play, so nothing but the
    // clock holds this kill back.
    blocks[16] = {ScdRow::Of(0, 3, {{4, 12}}, 1)};
    auto late = Processor(blocks);
    late->ProcessEvents();
    EXPECT_EQ(npc.npc_hp(), 20);
}

TEST_F(ScheduledEvents, movesRemovesAndFiresTheTriggersOfATileAndSkipsOffMapTiles) {
    NPC& npc = Creature(5, 70, 12, 20, 20);
    Creature(7, 71, 14, 22, 22);
    const std::string fireTrap = TriggerOnTile<a_use_trigger>(300, 418, 30, 31, 302);
    const std::string scheduledTrap = TriggerOnTile<a_scheduled_trigger>(303, 444, 33, 34, 304);
    // Shares tile (33, 34) with the scheduled trigger. Its trap's name is not kept, because it
    // must not fire.
    TriggerOnTile<a_use_trigger>(305, 418, 33, 34, 306);
    // Firings are recorded in row order, so the trap on tile (30, 31) comes before the one on (33,
    // 34). The kind 253 row has 0 at offset 5 and therefore takes the 9 at offset 4 as a race.
    auto events = Processor({{
        ScdRow::Of(0, 2, {{3, 25}, {4, 26}, {6, 12}}),
        ScdRow::Of(0, 2, {{3, 70}, {4, 26}, {6, 14}}),
        ScdRow::Of(0, 5, {{3, 30}, {4, 31}}),
        ScdRow::Of(0, 251, {{3, 33}, {4, 34}}),
        ScdRow::Of(0, 253, {{4, 9}, {5, 0}}),
    }});
    testing_support::LogCapture log;
    events->ProcessEvents();
    const TileMap& map = *GKEBase::CurrentTileMap();
    EXPECT_EQ(npc.transform().position(), map.getTileVector(25, 26));
    EXPECT_EQ(npc.npc_xhome(), 25);
    EXPECT_TRUE(log.Contains("off the map")) << "the second creature's tile 70 is skipped";
    ASSERT_EQ(fired.size(), 2u) << "the fire row's trigger and the scheduled trigger, not the use trigger beside it";
    EXPECT_EQ(fired[0].name, fireTrap);
    EXPECT_EQ(fired[1].name, scheduledTrap);
    EXPECT_EQ(npc.npc_hp(), 20) << "race 6 is not race 9";
    EXPECT_TRUE(log.Contains("Event type :253"));

    // Removing a creature moves it to this marker, so the marker must be set before the row runs.
    inventory->InventoryMarker = inventoryMarker;
    auto remove = Processor({{ScdRow::Of(0, 245, {{4, 12}})}});
    remove->ProcessEvents();
    EXPECT_EQ(npc.transform().position(), inventory->InventoryMarker->transform().position());
}

TEST(ScdArk, eachKindReportsItsArgumentsAfterTheLevelAndClock) {
    struct Case {
        ScdRow row;
        const char* details;
    };
    // The two kind 253 rows differ in offset 5 alone: 1 reports offset 4 as WhoAmI, 0 reports it
    // as Race.
    const Case cases[] = {
        {ScdRow::Of(4, 1, {{3, 1}, {4, 6}, {5, 7}, {6, 8}}), "1 Set_Goal\n\t\tLevelNo=4\n\t\tXclock=0\n\t\tRace=6,Goal=7,GTarg=8"},
        {ScdRow::Of(4, 255, {{4, 6}, {5, 7}, {6, 8}}), "255 set_goal_alt\n\t\tLevelNo=4\n\t\tXclock=0\n\t\tWhoAmI=6,Goal=7,GTarg=8"},
        {ScdRow::Of(4, 254, {{3, 5}, {4, 6}, {6, 8}}, 2), "254 place_npc\n\t\tLevelNo=4\n\t\tXclock=2\n\t\tTileX=5,TileY=6,WhoAmI=8"},
        {ScdRow::Of(4, 3, {{4, 6}}), "3 Kill_NPC\n\t\tLevelNo=4\n\t\tXclock=0\n\t\tWhoAmI=6"},
        {ScdRow::Of(4, 253, {{4, 6}, {5, 1}}), "253 Kill_NPC_Or_Race\n\t\tLevelNo=4\n\t\tXclock=0\n\t\tIsNPC=1,WhoAmI=6"},
        {ScdRow::Of(4, 253, {{4, 6}, {5, 0}}), "253 Kill_NPC_Or_Race\n\t\tLevelNo=4\n\t\tXclock=0\n\t\tIsNPC=0,Race=6"},
        {ScdRow::Of(4, 5, {{3, 5}, {4, 6}}), "5 Fire_Trigger\n\t\tLevelNo=4\n\t\tXclock=0\n\t\tTileX=5,TileY=6"},
        {ScdRow::Of(4, 251, {{3, 5}, {4, 6}}), "251 event_scheduled\n\t\tLevelNo=4\n\t\tXclock=0\n\t\tTileX=5,TileY=6"},
        {ScdRow::Of(4, 10, {{3, 5}, {4, 1}, {8, 9}}), "10 Conditional\n\t\tLevelNo=4\n\t\tXclock=0\n\t\tIsQuest=1,Variable=5,TargetValue=9"},
        {ScdRow::Of(4, 245, {{4, 6}}), "245 Remove_NPC\n\t\tLevelNo=4\n\t\tXclock=0\n\t\tWhoAmI=6"},
        {ScdRow::Of(4, 248, {{4, 6}, {5, 2}}), "248 set_race_attitude\n\t\tLevelNo=4\n\t\tXclock=0\n\t\tRace=6,Attitude=2"},
        {ScdRow::Of(4, 249, {{3, 3}, {5, 0}, {7, 11}, {8, 12}, {9, 13}}),
         "249 set_npc_props\n\t\tLevelNo=4\n\t\tXclock=0\n\t\tWhoAmI=11,Goal=3,HomeX=12,HomeY=13"},
        {ScdRow::Of(4, 7, {}), "7 Base\n\t\tLevelNo=4\n\t\tXclock=0"},
    };
    for (const Case& c : cases) {
        ScdArkWriter scd;
        scd.AddBlock({c.row});
        const auto blocks = event_processor::ReadArchive(scd.Bytes());
        ASSERT_EQ(blocks.at(0).events.size(), 1u);
        const auto raw = ScdArkWriter::RowBytes(c.row);
        std::string bytes;
        for (const uint8_t b : raw) {
            // Every byte is written as a decimal number with a comma after it, the last one
            // included: 4 and 0 give "4,0,".
            bytes += std::to_string(b) + ",";
        }
        EXPECT_EQ(blocks[0].events[0]->ReportEventDetails(), std::string("\tEvent Type = ") + c.details + "\n\t\t" + bytes);
    }
    event_processor report("");
    ScdArkWriter scd;
    scd.AddBlock({ScdRow::Of(4, 3, {{4, 6}})});
    report.events_blocks = event_processor::ReadArchive(scd.Bytes());
    // rfind with position 0 can match at the very start only, so this checks how the report begins
    // and leaves the rest open.
    EXPECT_EQ(report.EventReport().rfind("\nBlock 0 Row 0\n\tEvent Type = 3 Kill_NPC", 0), 0u) << report.EventReport();
}
