// The quest-variable traps: the value a record encodes, the seven set operations, and the compares.
#include "TrapTestSupport.h"

#include "TestSupport.h"

#include "traps/a_check_variable_trap.h"
#include "traps/a_null_trap.h"
#include "traps/a_set_variable_trap.h"

#include "engine/scene/SceneObject.h"

using namespace Hollowmark;
using namespace traps_test;
using OI = ObjectInteraction;

namespace {

// Builds set and check traps from the few object fields they read. Quality, owner and ypos make
// the value, zpos names the entry, heading the operation or the number of further entries, and
// xpos the array or the way of comparing.
class VariableTraps : public TrapTest {
protected:
    // A set trap with the fields that make its value and choose its entry and operation.
    a_set_variable_trap& SetTrap(int index, int quality, int owner, int ypos, int zpos, int heading, int xpos = 0) {
        // Link 0 leaves the trap with nothing to run afterwards, so the tests look only at the
        // variables and the log.
        a_set_variable_trap& trap = Make<a_set_variable_trap>(index, 397, 1, 0, quality, owner);
        Fields(trap, ypos, zpos, heading, xpos);
        return trap;
    }
    // Unlike SetTrap this takes a link, the trap run on a match, which is how the tests see
    // whether a check passed.
    a_check_variable_trap& CheckTrap(int index, int quality, int owner, int ypos, int zpos, int heading, int xpos,
                                     int link) {
        a_check_variable_trap& trap = Make<a_check_variable_trap>(index, 398, 0, link, quality, owner);
        Fields(trap, ypos, zpos, heading, xpos);
        return trap;
    }
    static void Fields(object_base& trap, int ypos, int zpos, int heading, int xpos) {
        trap.ypos(static_cast<int16_t>(ypos));
        trap.zpos(static_cast<int16_t>(zpos));
        trap.heading(static_cast<int16_t>(heading));
        trap.xpos(static_cast<int16_t>(xpos));
    }
};

} // namespace

TEST_F(VariableTraps, theValueIsFourteenBitsOfQualityOwnerAndYpos) {
    struct Case {
        int quality, owner, ypos, value;
    };
    // Quality gives six bits, owner five and ypos three: 1 * 256 + 2 * 8 + 3 = 275. Bits beyond
    // these widths are dropped, so 64, 32 and 8 give 0, and three times 255 gives the largest
    // value, 16383.
    const Case cases[] = {
        {1, 2, 3, 275}, {0, 0, 7, 7}, {0, 31, 0, 248}, {63, 0, 0, 16128}, {64, 32, 8, 0}, {255, 255, 255, 16383},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.quality << " " << c.owner << " " << c.ypos);
        EXPECT_EQ(SetTrap(300, c.quality, c.owner, c.ypos, 5, 2).VariableValue(), c.value);
    }
    // The value depends on the game set at the time of the call, so the same fields now give 2 for
    // a set trap.
    GKEBase::_RES = GKEBase::GAME_GK2;
    EXPECT_EQ(SetTrap(301, 1, 2, 3, 5, 2).VariableValue(), 2) << "GK2's set traps use the owner alone";
    EXPECT_EQ(CheckTrap(302, 1, 2, 3, 5, 0, 4, 0).VariableValue(), 275) << "its check traps the whole value";
}

TEST_F(VariableTraps, theSevenSetOperationsChangeTheEntryAndAnyOtherLeavesIt) {
    struct Case {
        int heading, old, value, now;
    };
    // In order of heading: add, subtract, set, and, or, exclusive or, and a multiplication. For 6
    // the entry becomes old * 2 * value within six bits: 3 * 10 = 30, while 7 * 10 = 70 leaves 6.
    // Heading 7 is no operation and the entry stays 12.
    const Case cases[] = {
        {0, 10, 5, 15}, {1, 10, 5, 5},  {2, 10, 5, 5}, {3, 12, 5, 4}, {4, 12, 5, 13},
        {5, 12, 5, 9},  {6, 3, 5, 30},  {6, 7, 5, 6},  {7, 12, 5, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << " old " << c.old);
        // The entry is set anew for each case because every trap here writes to entry 5.
        quest->variables[5] = c.old;
        // With quality and owner 0 the value is ypos alone, which works because 5 fits in its
        // three bits.
        SetTrap(300, 0, 0, c.value, 5, c.heading).Activate(nullptr, 0, 0, 0);
        EXPECT_EQ(quest->variables[5], c.now);
    }
    testing_support::LogCapture log;
    quest->variables[5] = 0;
    // A value that uses all three fields, written by heading 2, shows that the whole 275 reaches
    // the entry and not just its low bits.
    SetTrap(300, 1, 2, 3, 5, 2).Activate(nullptr, 0, 0, 0);
    EXPECT_EQ(quest->variables[5], 275);
    EXPECT_TRUE(log.Contains("gamevars: Operation + Set Variable 5 was 0 now =275 using varvalue275 trap 300"));
}

TEST_F(VariableTraps, aSetTrapLeavesEntryZeroAndEntriesPastItsArrayAlone) {
    testing_support::LogCapture log;
    // Entry zero is not an ordinary target: the trap logs a message and the value 4 is not stored.
    SetTrap(300, 0, 0, 4, 0, 2).Activate(nullptr, 0, 0, 0);
    EXPECT_EQ(quest->variables[0], 0);
    EXPECT_TRUE(log.Contains("Bitwise set variable. Not implemented yet"));

    SetTrap(301, 0, 0, 4, 200, 2).Activate(nullptr, 0, 0, 0); // variables hold 128
    EXPECT_TRUE(log.Contains("gamevars: variable 200 is past the 128 entries; trap 301 ignored"));

    GKEBase::_RES = GKEBase::GAME_GK2;
    // In GK2 xpos chooses the array and the owner alone is the value. xpos 3 means the x clocks,
    // counted from zpos 16, so zpos 20 reaches clock 4.
    SetTrap(302, 0, 9, 0, 20, 2, 3).Activate(nullptr, 0, 0, 0);
    EXPECT_EQ(quest->x_clocks[4], 9) << "x clocks from zpos 16 on";
    // One below the first clock: 15 - 16 would be a negative index, so the trap is ignored with a
    // message.
    SetTrap(303, 0, 9, 0, 15, 2, 3).Activate(nullptr, 0, 0, 0);
    EXPECT_TRUE(log.Contains("Ignored Xclock:15 at 303"));
    // No array belongs to xpos 7, so the trap only reports itself.
    SetTrap(304, 0, 9, 0, 40, 2, 7).Activate(nullptr, 0, 0, 0);
    EXPECT_TRUE(log.Contains("unknown usage of set trap 7 object_304"));
    // xpos 1 picks the bit variables, where zpos is the index itself, without the offset of the
    // clocks.
    SetTrap(305, 0, 9, 0, 6, 2, 1).Activate(nullptr, 0, 0, 0);
    EXPECT_EQ(quest->BitVariables[6], 9);
}

TEST_F(VariableTraps, gk1ChecksCompareOneEntryOrSeveralAsOctalDigitsOrASum) {
    Trap(310, 1);
    // Three neighbouring entries with different values, so their order matters when read as digits
    // but not when summed.
    quest->variables[10] = 1;
    quest->variables[11] = 2;
    quest->variables[12] = 3;
    struct Case {
        int quality, owner, ypos, heading, xpos;
        bool passes;
    };
    // Heading counts the entries read after the first, so 2 reads entries 10 to 12. With xpos 0
    // they are octal digits, 1 * 64 + 2 * 8 + 3 = 83, which is owner 10 and ypos 3 (10 * 8 + 3).
    // With xpos 1 they are added up.
    const Case cases[] = {
        {0, 10, 3, 2, 0, true},  // octal 123 = 83
        {0, 10, 2, 2, 0, false}, // 82
        {0, 0, 6, 2, 1, true},   // 1 + 2 + 3
        {0, 0, 1, 0, 0, true},   // entry 10 alone
        {0, 0, 2, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << " xpos " << c.xpos << " ypos " << c.ypos);
        fired.clear();
        a_check_variable_trap& check = CheckTrap(300, c.quality, c.owner, c.ypos, 10, c.heading, c.xpos, 310);
        // Activate returns true for a mismatch too, so only the recorded firing tells whether the
        // comparison passed.
        EXPECT_TRUE(check.Activate(nullptr, 1, 2, 4));
        EXPECT_EQ(fired.size(), c.passes ? 1u : 0u);
        EXPECT_FALSE(check.sceneObject().pendingDestroy()) << "a check trap always stays";
    }
    // Entries past the array end the comparison there.
    fired.clear();
    testing_support::LogCapture log;
    // Heading 5 asks for entries 127 to 132; reading stops at 128, the first one past the array.
    CheckTrap(301, 1, 0, 0, 127, 5, 1, 310).Activate(nullptr, 0, 0, 0);
    EXPECT_TRUE(log.Contains("gamevars: variable 128 is past the 128 entries")) << log.Joined();
    // With no entry read the result must not count as 0, or it would equal the trap's value 0 and
    // fire the link.
    CheckTrap(302, 0, 0, 0, 300, 0, 0, 310).Activate(nullptr, 0, 0, 0); // value 0, no entry to match
    EXPECT_TRUE(fired.empty());
}

TEST_F(VariableTraps, gk2ChecksChooseTheirArrayAndRunTheElseChainBehindANullTrap) {
    GKEBase::_RES = GKEBase::GAME_GK2;
    Row(399, OI::A_NULL_TRAP);
    Trap(310, 1);
    Trap(312, 1);
    quest->x_clocks[1] = 7;
    // xpos 3 selects the x clocks here as well, and zpos 17 means clock 1. The value is ypos 7,
    // the same as the clock.
    a_check_variable_trap& clock = CheckTrap(300, 0, 0, 7, 17, 0, 3, 310);
    clock.Activate(nullptr, 0, 0, 0);
    ASSERT_EQ(fired.size(), 1u) << "x clock 1";
    EXPECT_EQ(fired[0].name, "object_310");

    // then: a null trap at link leading on to 310; else: 312 at the null trap's next.
    fired.clear();
    // The null trap serves as a fork: its link holds the chain for a match and its next the chain
    // for a mismatch.
    Make<a_null_trap>(311, 399, 1, 310).objInt()->next = 312;
    quest->QuestVariables[4] = 1;
    // xpos 6 compares with a quest variable, entry 4 by zpos, against the value 1.
    a_check_variable_trap& ifElse = CheckTrap(301, 0, 0, 1, 4, 0, 6, 311);
    ifElse.Activate(nullptr, 8, 9, 6);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].name, "object_310") << "matched: through the null trap";
    fired.clear();
    quest->QuestVariables[4] = 2;
    // Check traps stay after use, so the same one is run again with only the variable changed.
    ifElse.Activate(nullptr, 8, 9, 6);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].name, "object_312") << "else";
    // The else chain receives the position and state given to the check, just as a trap run by a
    // match would.
    EXPECT_EQ(fired[0].triggerX, 8);
    EXPECT_EQ(fired[0].triggerY, 9);
    EXPECT_EQ(fired[0].State, 6);

    // Without a null trap a mismatch runs nothing; an unknown selector fails.
    fired.clear();
    // Entry 4 still holds 2, so the value 5 does not match, and the link is an ordinary trap with
    // no else chain to take.
    CheckTrap(302, 0, 0, 5, 4, 0, 6, 310).Activate(nullptr, 0, 0, 0);
    testing_support::LogCapture log;
    CheckTrap(303, 0, 0, 0, 4, 0, 2, 310).Activate(nullptr, 0, 0, 0);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(log.Contains("unknown usage of check trap 2 object_303"));
}
