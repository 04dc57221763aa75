// Firing along trap and trigger chains: flags, order, sources losing their links, and chains that loop.
#include "TrapTestSupport.h"

#include "TestSupport.h"

#include "objects/ObjectInteraction.h"

#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

using namespace Hollowmark;
using namespace traps_test;
using OI = ObjectInteraction;

namespace {

// Fires linked traps and triggers through Activate and checks what ran, in which order, and what
// was left afterwards. Records link by index, so each test builds its chain by giving every object
// the index of the next. Recording traps add their name, tile and state to the shared list, which
// is cleared wherever a test fires more than one chain and counts from zero. Spent objects are
// only marked at first and go when a frame runs, so their links can still be read right after the
// firing.
class TrapChain : public TrapTest {
protected:
    // A lever-like source at 300 linking to the trigger at 301.
    ObjectInteraction& Source() {
        Record(300, 353).link = 301;
        // The base class version leaves the record's fields alone; the one in TrapTest would
        // overwrite the link just set.
        return ObjectTest::Make<object_base>(300);
    }
};

} // namespace

TEST_F(TrapChain, triggerFlagsAndTrapBitZeroDecideWhatFiresWhatGoesAndWhichLinksAreCleared) {
    struct Case {
        int triggerFlags, trapFlags;
        bool fires, triggerGoes, trapGoes;
    };
    // All eight pairs of the flags used. Trigger bit 4 allows the firing and bit 2 keeps the
    // trigger. Trap bit 1 keeps the trap, which can be spent only if it fired: {0, 0} loses the
    // trigger but not the trap.
    const Case cases[] = {
        {0, 0, false, true, false}, {0, 1, false, true, false}, {2, 0, false, false, false},
        {2, 1, false, false, false}, {4, 0, true, true, true},   {4, 1, true, true, false},
        {6, 0, true, false, true},   {6, 1, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "trigger flags " << c.triggerFlags << " trap flags " << c.trapFlags);
        fired.clear();
        ObjectInteraction& source = Source();
        trigger_base& trigger = Make<trigger_base>(301, 418, c.triggerFlags, 302, 7, 9);
        RecordingTrap& trap = Trap(302, c.trapFlags);
        // The result is true even in the cases where nothing fires, so it says nothing about the
        // permission flag.
        EXPECT_TRUE(trigger.Activate(&source.sceneObject()));

        EXPECT_EQ(fired.size(), c.fires ? 1u : 0u);
        if (c.fires) {
            EXPECT_EQ(fired[0].triggerX, 7);
            EXPECT_EQ(fired[0].triggerY, 9);
            EXPECT_EQ(fired[0].State, c.triggerFlags);
        }
        EXPECT_EQ(Gone(trigger), c.triggerGoes);
        EXPECT_EQ(source.link, c.triggerGoes ? 0 : 301) << "the source forgets a spent trigger";
        EXPECT_EQ(Gone(trap), c.trapGoes);
        EXPECT_EQ(trigger.link(), c.trapGoes ? 0 : 302) << "the trigger forgets a spent trap";
        Frames(1); // the spent objects go
    }
}

TEST_F(TrapChain, aChainRunsDepthFirstWithTheTriggersTileAndStateThenSpendsItsTrapsInnermostFirst) {
    testing_support::LogCapture log;
    trigger_base& trigger = Make<trigger_base>(301, 418, 4, 302, 11, 12);
    Trap(302, 0, 303);
    Trap(303, 0);
    trigger.Activate(nullptr);

    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].name, "object_302");
    EXPECT_EQ(fired[1].name, "object_303");
    for (const Firing& f : fired) {
        EXPECT_EQ(f.triggerX, 11);
        EXPECT_EQ(f.triggerY, 12);
        EXPECT_EQ(f.State, 4);
    }
    // Both traps are marked as gone by the time Activate returns, so the order can only be read
    // from the log.
    const std::vector<std::string>& lines = log.Lines();
    auto at = [&lines](const std::string& text) {
        return std::find_if(lines.begin(), lines.end(),
                            [&text](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    ASSERT_NE(at("Destroying Trap: object_303"), lines.end());
    EXPECT_LT(at("Destroying Trap: object_303"), at("Destroying Trap: object_302")) << "B goes before A";
    EXPECT_TRUE(Gone(trigger)) << "and the trigger last";
}

TEST_F(TrapChain, aTrapLinkingToATriggerHandsOnThatTriggersOwnTileAndState) {
    trigger_base& first = Make<trigger_base>(301, 418, 6, 302, 1, 2);
    Trap(302, 1, 303);
    // Both triggers have flags 6, so the state cannot tell them apart. The tile can: the second
    // trap must get (20, 30), not (1, 2).
    Make<trigger_base>(303, 418, 6, 304, 20, 30);
    Trap(304, 1);
    first.Activate(nullptr);

    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[1].name, "object_304");
    EXPECT_EQ(fired[1].triggerX, 20);
    EXPECT_EQ(fired[1].triggerY, 30);
    EXPECT_EQ(fired[1].State, 6);
}

TEST_F(TrapChain, aTriggerWithoutPermissionLogsItsRefusalAndAnObjectOfTheWrongKindIsSkipped) {
    testing_support::LogCapture log;
    Trap(302, 1);
    Make<trigger_base>(301, 418, 2, 302).Activate(nullptr);
    EXPECT_TRUE(log.Contains("object_301 will not trigger due to flag."));

    // A trigger at a trigger's link is no trap: nothing fires.
    trigger_base& t = Make<trigger_base>(305, 418, 6, 306);
    // This trigger may fire and links to a trap that would record it, so an empty list shows that
    // it was not followed.
    Make<trigger_base>(306, 418, 6, 302);
    t.Activate(nullptr);
    EXPECT_TRUE(fired.empty());
}

TEST_F(TrapChain, aChainThatLeadsBackIntoItselfFiresEachObjectOnceAndSaysSo) {
    testing_support::LogCapture log;
    // trigger -> A -> B -> trigger: all repeat.
    trigger_base& trigger = Make<trigger_base>(301, 418, 6, 302);
    Trap(302, 1, 303);
    Trap(303, 1, 301);
    EXPECT_TRUE(trigger.Activate(nullptr));
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_TRUE(log.Contains("object_301 is already firing in this chain and is skipped"));

    // A trap linking to itself.
    fired.clear();
    Trap(310, 1, 310).Activate(nullptr, 0, 0, 0);
    EXPECT_EQ(fired.size(), 1u);

    // A chain longer than the depth limit stops there.
    fired.clear();
    // Traps 400 to 499 link in a row and the last has link 0. With a limit of 64, trap 463 is the
    // last to fire.
    constexpr int first = 400, length = 100;
    for (int i = 0; i < length; ++i) {
        Trap(first + i, 1, i + 1 < length ? first + i + 1 : 0);
    }
    Frames(1);
    static_cast<trap_base*>(records[first].instance->behaviour())->Activate(nullptr, 0, 0, 0);
    EXPECT_EQ(fired.size(), static_cast<size_t>(traptrigger_base::MaxChainDepth));
    EXPECT_TRUE(log.Contains("the chain is deeper than 64 objects"));

    // Once a chain has ended, its objects may fire again.
    fired.clear();
    // The same trigger was skipped in the looping chain above. If its mark outlived that chain,
    // nothing would fire here.
    trigger.Activate(nullptr);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(TrapChain, findTrapInChainStopsAtADeleteObjectTrapAndGivesUpOnALoop) {
    Row(384, OI::A_DAMAGE_TRAP);
    Row(395, OI::A_DELETE_OBJECT_TRAP);
    Row(397, OI::A_SET_VARIABLE_TRAP);
    RecordingTrap& start = Trap(301, 1, 302);
    Make<trap_base>(302, 395, 1, 303);
    Make<trap_base>(303, 397, 1, 0);
    EXPECT_TRUE(start.FindTrapInChain(302, OI::A_DELETE_OBJECT_TRAP));
    // The trap at 303 is of this type, but the search ends at 302. Starting at 303, as the next
    // check does, finds it.
    EXPECT_FALSE(start.FindTrapInChain(302, OI::A_SET_VARIABLE_TRAP)) << "behind the delete-object trap";
    EXPECT_TRUE(start.FindTrapInChain(303, OI::A_SET_VARIABLE_TRAP));
    EXPECT_FALSE(start.FindTrapInChain(0, OI::A_DAMAGE_TRAP));

    testing_support::LogCapture log;
    // Two traps that link to each other, neither of the wanted type, so only the step limit can
    // end the search.
    Make<trap_base>(310, 384, 1, 311);
    Make<trap_base>(311, 384, 1, 310);
    EXPECT_FALSE(start.FindTrapInChain(310, OI::A_SET_VARIABLE_TRAP));
    EXPECT_TRUE(log.Contains("FindTrapInChain gave up after 1024 steps"));
}

TEST_F(TrapChain, theDeveloperSwitchesRunTheEffectAloneOrSetTheTriggerOff) {
    RecordingTrap& trap = Trap(302, 0, 303);
    Trap(303, 0);
    trigger_base& trigger = Make<trigger_base>(301, 418, 6, 303);
    Frames(1);
    // The switch is acted on when a frame runs, and it resets itself. The trap has flags 0 and a
    // link to 303, yet it is not spent and 303 does not fire.
    trap.ExecuteNow = true;
    Frames(1);
    ASSERT_EQ(fired.size(), 1u) << "the effect alone, no chain";
    EXPECT_EQ(fired[0].name, "object_302");
    EXPECT_FALSE(trap.ExecuteNow);
    EXPECT_FALSE(trap.sceneObject().pendingDestroy());

    // This switch runs the real chain, so the trap at the trigger's link fires.
    trigger.TriggerMeNow = true;
    Frames(1);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[1].name, "object_303");
}

TEST_F(TrapChain, theFactoryGivesEachTrapAndTriggerTypeItsRegisteredClass) {
    Row(416, OI::A_MOVE_TRIGGER);
    Row(397, OI::A_SET_VARIABLE_TRAP);
    for (int index : {300, 301}) {
        ObjectLoaderInfo& rec = Record(index, index == 300 ? 416 : 397);
        // The factory chooses the class from the item's type set by Row; the test names no class
        // when it makes the object.
        ObjectInteraction* obj = ObjectInteraction::CreateNewObject(nullptr, rec, records, objectMarker, {});
        ASSERT_NE(obj, nullptr);
        if (index == 300) {
            EXPECT_NE(dynamic_cast<trigger_base*>(obj->behaviour()), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<trap_base*>(obj->behaviour()), nullptr);
        }
    }
    Frames(1);
    const int ignore = engine::Layers::NameToLayer("Ignore Raycast");
    EXPECT_EQ(records[300].instance->sceneObject().layer(), ignore) << "rays pass through triggers";
}
