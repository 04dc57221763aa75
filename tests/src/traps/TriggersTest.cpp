// The trigger kinds: pressure plates by weight, timers, the look roll, use, open and close triggers.
#include "TrapTestSupport.h"

#include "TestSupport.h"

#include "objects/ObjectServices.h"
#include "player/Skills.h"
#include "traps/a_close_trigger.h"
#include "traps/a_look_trigger.h"
#include "traps/a_pressure_trigger.h"
#include "traps/a_timer_trigger.h"
#include "traps/a_use_trigger.h"
#include "traps/an_open_trigger.h"
#include "world/TileMap.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"

#include <optional>

using namespace Hollowmark;
using namespace traps_test;
using OI = ObjectInteraction;

namespace {

// The plate, its weights and the floor texture read by Texture() all belong to this one tile.
constexpr int kTileX = 5, kTileY = 6;
constexpr int kHeavy = 100, kLight = 101; // weights 4.0 and 1.0

class Triggers : public TrapTest {
protected:
    // A single map at level 0 is enough here, because the helpers below reach it through Map().
    Triggers() {
        world->Tilemaps.resize(1);
        world->Tilemaps[0] = std::make_unique<TileMap>(0);
        // Masses come back in tenths of a weight unit: 40 stands for 4.0 and 10 for 1.0. Any other
        // item id weighs 0, so only the two weight items can press a plate.
        ObjectServices::CommonObject = [](int item_id) {
            ObjectServices::CommonProperties p;
            p.mass = item_id == kHeavy ? 40 : item_id == kLight ? 10 : 0;
            return p;
        };
        // The look trigger test changes the search skill through this pointer, so the component
        // the player refers to and the one kept here must be the same.
        skills = &player->sceneObject().AddComponent<Skills>();
        player->PlayerSkills = skills;
    }

    // A plate of item `item_id` on the watched tile, firing the recording trap at 302.
    a_pressure_trigger& Plate(int item_id) {
        // The recording trap sits at 302, the link given to the plate on the next line, so each
        // firing of the plate adds one entry to fired.
        Trap(302, 1);
        ObjectInteraction& obj = *Make<a_pressure_trigger>(301, item_id, 6, 302).objInt();
        obj.ObjectTileX = kTileX;
        obj.ObjectTileY = kTileY;
        obj.transform().position(Map().getTileVector(kTileX, kTileY));
        return *obj.sceneObject().GetComponent<a_pressure_trigger>();
    }
    // A listed object of that weight on the plate's tile.
    ObjectInteraction& Weight(int index, int item_id) {
        // Make below gets only the index, so the record written here is what carries the item id,
        // and with it the weight.
        Record(index, item_id);
        ObjectInteraction& obj = ObjectTest::Make<object_base>(index);
        // The small box sits 0.05 above the tile's point, close enough to count as lying on the
        // plate.
        obj.sceneObject().AddComponent<engine::BoxCollider>().size(glm::vec3(0.2f));
        obj.transform().position(Map().getTileVector(kTileX, kTileY) + glm::vec3(0.0f, 0.05f, 0.0f));
        return obj;
    }
    // Moves the object off the plate but keeps it alive, so a test can still hold its pointer and
    // destroy it later.
    static void Lift(ObjectInteraction& obj) { obj.transform().position({50.0f, 0.0f, 50.0f}); }
    TileMap& Map() { return *world->Tilemaps[0]; }
    int Texture() { return Map().Tiles[kTileX][kTileY].floorTexture(); }

    Skills* skills = nullptr;
};

} // namespace

TEST_F(Triggers, pressurePlatesFireByTheWeightThatComesOntoOrLeavesThem) {
    struct Step {
        std::optional<int> add;    // an object of this weight item is put on the plate
        bool liftAll = false;      // everything leaves the plate
        size_t firings;            // the plate's firings so far
        int texture;               // the plate tile's floor texture
    };
    struct Case {
        const char* what;
        int plate;
        std::vector<Step> steps;
    };
    // Item 420 is a plate that fires when pressed, 421 one that fires when released. Texture 8 is
    // the pressed look and 7 the raised one. The second case keeps 8 after the weight has gone,
    // unlike the 4.0 weight of the first case.
    const Case cases[] = {
        {"4.0 presses once; a second weight adds nothing; leaving raises it without firing",
         420,
         {{kHeavy, false, 1, 8}, {kHeavy, false, 1, 8}, {std::nullopt, true, 1, 7}}},
        {"exactly 1.0 presses, and leaving keeps the pressed look", 420,
         {{kLight, false, 1, 8}, {std::nullopt, true, 1, 8}}},
        {"a release plate shows pressed and fires when the last weight leaves", 421,
         {{kHeavy, false, 0, 8}, {kHeavy, false, 0, 8}, {std::nullopt, true, 1, 7}}},
    };
    // Every case uses index 301 for its plate and 500 onwards for its weights, so each must clear
    // away its objects before the next one begins.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fired.clear();
        // 0 is neither the pressed nor the raised texture, so a 7 or 8 seen later was set by the
        // plate of this case.
        Map().Tiles[kTileX][kTileY].floorTexture(0);
        a_pressure_trigger& plate = Plate(c.plate);
        // The plate must start, and enter its index in the tile, before a weight arrives. A weight
        // already there at the start counts as an old load and fires nothing, as the next test
        // shows.
        Frames(2);
        EXPECT_EQ(Map().Tiles[kTileX][kTileY].PressureTriggerIndex, 301);
        std::vector<ObjectInteraction*> weights;
        for (const Step& s : c.steps) {
            if (s.add) {
                // Indices grow with the list, 500 and then 501, so two weights in one case do not
                // share a record.
                weights.push_back(&Weight(500 + static_cast<int>(weights.size()), *s.add));
            }
            if (s.liftAll) {
                for (ObjectInteraction* w : weights) {
                    Lift(*w);
                }
            }
            GameWorldController::WorldReRenderPending = false; // the world rebuilds the plate's tile
            // One frame is all a plate gets to notice the change; firings are counted over the
            // whole case, not per step.
            Frames(1);
            EXPECT_EQ(fired.size(), s.firings);
            EXPECT_EQ(Texture(), s.texture);
        }
        for (ObjectInteraction* w : weights) {
            w->sceneObject().scene().Destroy(w->sceneObject());
        }
        // Destruction is followed by a frame so that the old plate is gone before the next case
        // makes another at 301.
        plate.sceneObject().scene().Destroy(plate.sceneObject());
        Frames(1);
    }
}

// The stone is placed before the plate exists, so its weight is no arrival and three frames pass
// without a firing. Its tile fields are set by hand, which Weight does not do, because Pickup goes
// by the tile. Pickup then fires at once, with no frame in between, where merely moving 4.0 off
// such a plate raises it silently.
TEST_F(Triggers, aPlateLoadedWhenItStartsCountsAsAlreadyPressedAndPickingUpReleasesIt) {
    ObjectInteraction& stone = Weight(500, kHeavy);
    stone.ObjectTileX = kTileX;
    stone.ObjectTileY = kTileY;
    Plate(420);
    Frames(3);
    EXPECT_TRUE(fired.empty());
    // The pick-up verb releases the plate of the tile, whatever its weight.
    stone.Pickup();
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(Texture(), 7);
}

// Counts scene time by hand and notes when each firing is seen, then compares the first delay and
// the gap between the first two firings with the expected period.
TEST_F(Triggers, timersFireEveryIntervalTimesTheRateWhileTimersAreEnabled) {
    struct Case {
        int zpos;
        float rate;
        bool enabled;
        float period; // 0: never
    };
    // The period is zpos seconds times the rate, with zpos 0 taken as 1: 5 at rate 1.0 gives 5 s,
    // and 2 at rate 0.5 gives 1 s.
    const Case cases[] = {{0, 1.0f, true, 1.0f}, {5, 1.0f, true, 5.0f}, {2, 0.5f, true, 1.0f}, {0, 1.0f, false, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zpos " << c.zpos << " rate " << c.rate << " enabled " << c.enabled);
        fired.clear();
        world->TimerRate = c.rate;
        world->EnableTimerTriggers = c.enabled;
        Trap(302, 1);
        a_timer_trigger& timer = Make<a_timer_trigger>(301, 425, 6, 302);
        timer.objInt()->zpos = static_cast<int16_t>(c.zpos);
        std::vector<float> times;
        float now = 0.0f;
        // The longest period, 5 s, needs a little over 10 s for the two firings the checks below
        // read.
        for (int frame = 0; frame < 240; ++frame) { // 12 seconds
            Frames(1, 0.05f);
            now += 0.05f;
            // At most one time is noted per frame, so times holds frame times and not exact firing
            // moments.
            if (fired.size() > times.size()) {
                times.push_back(now);
            }
        }
        if (c.period == 0.0f) {
            EXPECT_TRUE(times.empty());
        } else {
            // An assertion rather than an expectation, since the lines below index the first two
            // entries.
            ASSERT_GE(times.size(), 2u);
            // Time moves in 0.05 s steps, so a firing may come up to two frames late: a 1 s period
            // is accepted from about 1.0 to 1.1 s.
            EXPECT_NEAR(times[0], c.period + 0.05f, 0.051f);
            EXPECT_NEAR(times[1] - times[0], c.period + 0.05f, 0.051f);
        }
        timer.sceneObject().scene().Destroy(timer.sceneObject());
        Frames(1);
    }

    // Without flags bit 1 a timer fires once and goes.
    fired.clear();
    // The last case left timers disabled; without this reset the single shot below could not fire.
    world->TimerRate = 1.0f;
    world->EnableTimerTriggers = true;
    // Flags 4 lack the bit of value 2 that the repeating timers have in their 6. The Ref turns
    // null once the timer is destroyed, where a plain reference would dangle.
    engine::Ref<a_timer_trigger> once = &Make<a_timer_trigger>(303, 425, 4, 302);
    // 2.5 s leave room for a second firing at a period of 1 s, so a count of one shows that the
    // timer stopped.
    Frames(50, 0.05f);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_FALSE(once.get());
    EXPECT_FALSE(records[303].isInUse());
}

// A look passes when search plus a roll of 0 to 15 is above zpos, and zpos 0 passes whatever the
// roll. The rolls are random, so the middle case checks a range and not an exact count.
TEST_F(Triggers, lookTriggersRollSearchAndZeroToFifteenAgainstTheirZpos) {
    struct Case {
        int zpos, search;
        int low, high; // passes out of 800 looks
    };
    // 30 + 15 only equals 45, so the second case never passes. In the third, 800 looks at 5 in 16
    // give 250 on average, with 50 allowed either way.
    const Case cases[] = {{0, 0, 800, 800}, {45, 30, 0, 0}, {20, 10, 200, 300}}; // 20: rolls 11 to 15 pass, 5 in 16
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zpos " << c.zpos << " search " << c.search);
        fired.clear();
        // Skill number 12 is the search skill that the roll is added to.
        skills->SetSkill(12, c.search);
        Trap(302, 1);
        a_look_trigger& look = Make<a_look_trigger>(301, 419, 6, 302);
        look.objInt()->zpos = static_cast<int16_t>(c.zpos);
        for (int i = 0; i < 800; ++i) {
            look.Activate(nullptr);
        }
        EXPECT_GE(static_cast<int>(fired.size()), c.low);
        EXPECT_LE(static_cast<int>(fired.size()), c.high);
    }
    // The reveal spell's way in skips the roll.
    fired.clear();
    skills->SetSkill(12, 0);
    a_look_trigger& hidden = Make<a_look_trigger>(303, 419, 6, 302);
    // With search 0 the best total is 15, so 45 is out of reach and only the forced way can fire
    // the trap.
    hidden.objInt()->zpos = 45;
    testing_support::LogCapture log;
    EXPECT_FALSE(hidden.Activate(nullptr));
    EXPECT_TRUE(log.Contains("unable to activate look trigger due to skills"));
    EXPECT_TRUE(hidden.ForceActivate(nullptr));
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(Triggers, useTriggersFromButtonsFireLinkOrNextWhateverTheirFlags) {
    Trap(302, 1);
    Trap(303, 1);
    // Flags 2 lack the bit of value 4 that the plain activation needs. Quality 4 and owner 5 are
    // given so that the trap's recorded position can be traced back to this trigger.
    a_use_trigger& use = Make<a_use_trigger>(301, 418, 2, 302, 4, 5);
    use.objInt()->next = 303;
    use.Activate(nullptr);
    EXPECT_TRUE(fired.empty()) << "the plain way in asks flags bit 2";
    // The button's state picks the target: true fires the link, 302, and false fires next, 303.
    use.Activate(nullptr, true);
    use.Activate(nullptr, false);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].name, "object_302");
    EXPECT_EQ(fired[1].name, "object_303");
    // The trap gets the trigger's quality as its x and the trigger's flags as its state.
    EXPECT_EQ(fired[1].triggerX, 4);
    EXPECT_EQ(fired[1].State, 2);
}

TEST_F(Triggers, openAndCloseTriggersFireTheirTrapAndTheTriggerBehindExceptTheOppositeKind) {
    // The rows give both ids a type, by which a trigger can tell what kind stands behind it. The
    // plate test uses 421 for a plate, so the type matters here, not the number.
    Row(421, OI::AN_OPEN_TRIGGER);
    Row(427, OI::A_CLOSE_TRIGGER);
    Trap(310, 1);
    Trap(311, 1);
    testing_support::LogCapture log;
    // open (flags 0: fires all the same, then goes) -> next: a close trigger, skipped.
    an_open_trigger& open = Make<an_open_trigger>(301, 421, 0, 310);
    open.objInt()->next = 302;
    a_close_trigger& close = Make<a_close_trigger>(302, 427, 6, 311);
    open.Activate(nullptr);
    // Only the trigger's own trap has fired; a firing by the close trigger at 302 would have added
    // object_311.
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].name, "object_310");
    EXPECT_TRUE(Gone(open));
    EXPECT_TRUE(log.Contains("Overridden PostActivate to test object_301"));

    // close -> next: another close trigger, fired.
    close.objInt()->next = 303;
    // next holds an index, so the trigger behind may be made after the field is set, as long as it
    // exists before Activate.
    Make<a_close_trigger>(303, 427, 6, 310);
    close.Activate(nullptr);
    // fired still holds the entry from the open trigger: one before, plus the close trigger's own
    // trap, plus the trap of the trigger behind it, in that order.
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[1].name, "object_311");
    EXPECT_EQ(fired[2].name, "object_310");
}
