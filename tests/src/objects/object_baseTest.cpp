/*
 * Exercises object_base through ObjectInteraction instances built with the ObjectTest helpers. A
 * test gives an item id its type with Row, fills a numbered record with Record, and then calls
 * Make for the live object whose behaviour it drives. Links between objects are record indices, so
 * the sword at 300 reaches its trigger through link 301. The interaction mode, the availability
 * flags and the ObjectServices hooks are static, so tests set those they depend on before calling
 * Use, Pickup or LookDescription and then check return values, messages and trigger counts.
 */
#include "objects/object_base.h"

#include "ObjectTestSupport.h"
#include "TestSupport.h"
#include "hud/InteractionModeControl.h"
#include "objects/ObjectServices.h"
#include "player/Character.h"

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

using namespace Hollowmark;
using objects_test::ObjectTest;

namespace {

// A trigger that counts how often, and by whom, it was fired.
class CountingTrigger : public object_base {
public:
    // The count grows until a test resets it, while source keeps only the latest caller.
    bool Activate(engine::SceneObject* src) override {
        ++fired;
        source = src;
        return true;
    }
    int fired = 0;
    engine::SceneObject* source = nullptr;
};

// These are item ids, the rows of the object table. Record indices such as 300 and 301 are a
// separate numbering, the one that Make and link use.
constexpr int Sword = 5;
constexpr int Trigger = 400;

class ObjectBaseTest : public ObjectTest {
protected:
    // The name string holds article, singular and plural together: out of "a_sword&swords" the
    // tests expect to read "a sword". Tests that need a mode other than use set it themselves.
    ObjectBaseTest() {
        Row(Sword, ObjectInteraction::WEAPON, true, true);
        String(4, Sword, "a_sword&swords");
        Character::InteractionMode = Character::InteractionModeUse;
    }

    // Record 300 (the sword) linked to a trigger of `triggerType` at record 301.
    CountingTrigger& LinkTrigger(int triggerType) {
        // The type belongs to the row, not to one record, so any further record made with the
        // Trigger id is a trigger of the same type.
        Row(Trigger, triggerType);
        Record(301, Trigger);
        Record(300, Sword).link = 301;
        sword = &Make(300);
        // Make hands back the ObjectInteraction, so the counting component has to be fetched from
        // its scene object.
        return *Make<CountingTrigger>(301).sceneObject().GetComponent<CountingTrigger>();
    }

    ObjectInteraction& MakeSword() {
        Record(300, Sword);
        return Make(300);
    }

    // Null until LinkTrigger has run; tests that call MakeSword keep the returned reference
    // instead.
    ObjectInteraction* sword = nullptr;
};

TEST_F(ObjectBaseTest, contextMenuTextFollowsTheFlagsTheModeAndTheObjectInHand) {
    struct Case {
        int invis;
        bool useable, pickable, inHandFlag;
        int mode;
        bool objectInHand;
        const char* text;
        bool useAvail, pickAvail;
    };
    // The name comes first, then a line with the offered actions. "L-Click to use " keeps its
    // trailing space when no pick-up follows it. The last case shows that invis 1 wins over both
    // flags: the text is empty and use and pick-up are both withdrawn.
    const Case cases[] = {
        {0, true, true, false, 5, false, "a sword\nL-Click to use R-Click to pickup", true, true},
        {0, true, false, false, 5, false, "a sword\nL-Click to use ", true, false},
        {0, false, false, false, 5, false, "", false, false},
        {0, true, false, true, 5, true, "a sword\nL-Click to use object on", true, false},
        {0, false, false, true, 5, true, "a sword", false, false},
        // Pick-up mode with an object in hand: nothing to show, use withdrawn, pick-up still offered.
        {0, true, true, false, 2, true, "", false, true},
        {1, true, true, false, 5, false, "", false, false},
    };
    ObjectInteraction& obj = MakeSword();
    Record(302, Sword);
    ObjectInteraction& held = Make(302, inventoryMarker);
    object_base& base = *obj.behaviour();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "invis " << c.invis << " use " << c.useable << " pick " << c.pickable
                                        << " inHand " << c.inHandFlag << " mode " << c.mode);
        // TalkAvail starts true although false is expected in every case, so the check passes only
        // if GetContextMenuText clears it. PickAvail starts false, so the cases that expect true
        // need the call to set it.
        object_base::PickAvail = false;
        object_base::TalkAvail = true;
        obj.invis = static_cast<int16_t>(c.invis);
        Character::InteractionMode = c.mode;
        inventory->ObjectInHand(c.objectInHand ? &held : nullptr);
        EXPECT_EQ(base.GetContextMenuText(Sword, c.useable, c.pickable, c.inHandFlag), c.text);
        EXPECT_EQ(object_base::UseAvail, c.useAvail);
        EXPECT_EQ(object_base::PickAvail, c.pickAvail);
        EXPECT_FALSE(object_base::TalkAvail);
    }
}

TEST_F(ObjectBaseTest, useOfACarriedUsableObjectPutsItInHandAndGoesToUseMode) {
    Record(300, Sword);
    ObjectInteraction& carried = Make(300, inventoryMarker);
    // Starting in another mode, with UpdateNow cleared, makes both changes visible. With an empty
    // hand the carried object may be used from talk mode, unlike the case of a filled hand tested
    // further down.
    Character::InteractionMode = Character::InteractionModeTalk;
    InteractionModeControl::UpdateNow = false;

    EXPECT_TRUE(carried.Use());
    EXPECT_EQ(inventory->ObjectInHand(), &carried);
    EXPECT_EQ(Character::InteractionMode, Character::InteractionModeUse);
    EXPECT_TRUE(InteractionModeControl::UpdateNow);
}

TEST_F(ObjectBaseTest, useFiresALinkedUseTriggerButNotThroughAQuantityOrAnEnchantment) {
    struct Case {
        int isquant, link, enchantment;
        int firedAt301, firedAt1;
    };
    // A quantity of exactly 1 still names record 1.
    const Case cases[] = {{0, 301, 0, 1, 0}, {1, 301, 0, 0, 0}, {0, 301, 1, 0, 0}, {1, 1, 0, 0, 1}, {1, 1, 1, 0, 0}};
    CountingTrigger& trigger = LinkTrigger(ObjectInteraction::A_USE_TRIGGER);
    // LinkTrigger has already typed the Trigger row, so record 1 is a use trigger too and can show
    // whether a quantity of 1 is followed as a link.
    Record(1, Trigger);
    CountingTrigger& first = *Make<CountingTrigger>(1).sceneObject().GetComponent<CountingTrigger>();
    for (const Case& c : cases) {
        trigger.fired = first.fired = 0;
        sword->isquant = static_cast<int16_t>(c.isquant);
        sword->link = c.link;
        sword->enchantment = static_cast<int16_t>(c.enchantment);
        // Use returns false in all five cases, including those where a trigger fires, so only the
        // counters tell them apart.
        EXPECT_FALSE(sword->Use());
        EXPECT_EQ(trigger.fired, c.firedAt301) << c.isquant << " " << c.link << " " << c.enchantment;
        EXPECT_EQ(first.fired, c.firedAt1) << c.isquant << " " << c.link << " " << c.enchantment;
    }
    // The source is not reset between cases. Record 301 fires in the first case only, so this
    // still checks the caller from that case.
    EXPECT_EQ(trigger.source, &sword->sceneObject());
}

TEST_F(ObjectBaseTest, useWithAnObjectInHandOutsideUseModeDoesNothing) {
    ObjectInteraction& obj = MakeSword();
    Record(302, Sword);
    ObjectInteraction& held = Make(302, inventoryMarker);
    inventory->ObjectInHand(&held);
    String(1, StringController::str_you_cannot_use_that_, "You cannot use that.");

    Character::InteractionMode = Character::InteractionModeLook;
    EXPECT_FALSE(obj.Use());
    EXPECT_EQ(inventory->ObjectInHand(), &held);
    EXPECT_EQ(Messages(), "");

    // The same call now goes through: the held object is used on the sword. The pair does not work
    // together, yet Use returns true and the hand is emptied.
    Character::InteractionMode = Character::InteractionModeUse;
    EXPECT_TRUE(obj.Use());
    EXPECT_EQ(inventory->ObjectInHand(), nullptr);
    EXPECT_NE(Messages().find("You cannot use that."), std::string::npos);
}

TEST_F(ObjectBaseTest, anAnvilUsedOnAnObjectCannotRepairIt) {
    ObjectInteraction& obj = MakeSword();
    Row(170, ObjectInteraction::ANVIL);
    Record(302, 170);
    ObjectInteraction& anvil = Make(302, inventoryMarker);
    String(1, StringController::str_you_cannot_repair_that_, "You cannot repair that.");
    // Both texts are defined, so the absence of the general one below means that it was not shown,
    // not that its string was missing.
    String(1, StringController::str_you_cannot_use_that_, "You cannot use that.");

    // Called directly, so neither the hand nor the mode plays a part. The result is true although
    // the repair is refused.
    EXPECT_TRUE(obj.behaviour()->ActivateByObject(&anvil));
    EXPECT_NE(Messages().find("You cannot repair that."), std::string::npos);
    EXPECT_EQ(Messages().find("You cannot use that."), std::string::npos);
}

TEST_F(ObjectBaseTest, lookNamesTheObjectWithItsOwnerAndFiresALookTrigger) {
    CountingTrigger& trigger = LinkTrigger(ObjectInteraction::A_LOOK_TRIGGER);
    // Race names sit at 370 plus the race. Owner 35 gives 35 & 31 = 3, hence string 373.
    String(1, 370 + 3, "goblins");
    ObjectServices::CommonObject = [](int) { return ObjectServices::CommonProperties{0, 1, 0}; };
    sword->owner = 3 + 32; // only the low five bits name the race

    EXPECT_TRUE(sword->LookDescription());
    EXPECT_NE(Messages().find("a sword belonging togoblins"), std::string::npos);
    EXPECT_EQ(trigger.fired, 1);
}

TEST_F(ObjectBaseTest, aPickUpTriggerFiresOnTheFirstPickUpOnly) {
    CountingTrigger& trigger = LinkTrigger(ObjectInteraction::A_PICK_UP_TRIGGER);
    EXPECT_FALSE(sword->Pickup());
    EXPECT_FALSE(sword->Pickup());
    EXPECT_EQ(trigger.fired, 1);
    // With the link at 0 there is no longer a path to record 301, so a later pick-up has nothing
    // to fire.
    EXPECT_EQ(sword->link, 0);
}

class TheftTest : public ObjectBaseTest {
protected:
    TheftTest() {
        ObjectServices::CommonObject = [](int) { return ObjectServices::CommonProperties{0, 1, 0}; };
        // The race is read off the scene object's name, so a creature must use a record in the
        // 200s to count. The sword at 300 gets -1.
        ObjectServices::CreatureRace = [](engine::SceneObject& o) {
            return o.name().starts_with("object_2") ? 13 : -1; // records 2xx are creatures of race 13
        };
        // The hook captures the fixture and reads quest32 at each call, so a test may change the
        // value after construction. It must not be called once the fixture is gone.
        ObjectServices::QuestVariable = [this](int index) { return index == 32 ? quest32 : 0; };
        // The spaces around the name must not reach the theft messages: with them the text would
        // hold two spaces before "is annoyed." and the search for "trolls is annoyed." would fail.
        String(1, 370 + 13, " trolls ");
        String(1, StringController::str__is_annoyed_by_your_action_, " is annoyed.");
        String(1, StringController::str__is_angered_by_your_action_, " is angered.");
    }

    ObjectInteraction& Creature(int index, int attitude, glm::vec3 at) {
        Record(index, 70);
        ObjectInteraction& c = Make(index);
        c.npc_attitude = static_cast<int16_t>(attitude);
        c.transform().position(at);
        // The box reaches 0.1 to each side of the position, so the creature at 3.5 spans 3.4 to
        // 3.6 and the one at 4.5 spans 4.4 to 4.6.
        c.sceneObject().AddComponent<engine::BoxCollider>().size(glm::vec3(0.2f));
        return c;
    }

    int quest32 = 0;
};

TEST_F(TheftTest, creaturesOfTheOwnerRaceNearThePlayerResentTheTheft) {
    ObjectInteraction& near = Creature(200, 3, {1, 0, 0});
    ObjectInteraction& angry = Creature(201, 1, {0, 0, 3.5f});
    ObjectInteraction& far = Creature(202, 3, {4.5f, 0, 0});
    ObjectInteraction& obj = MakeSword();
    obj.owner = 45; // race 13 in the low five bits, though the field is not 13

    EXPECT_FALSE(obj.Pickup());
    // The theft clears the owner, so the object no longer belongs to anyone when it is picked up
    // again.
    EXPECT_EQ(obj.owner, 0);
    EXPECT_EQ(near.npc_attitude, 2);
    EXPECT_EQ(far.npc_attitude, 3);
    // Both creatures in reach lose one point. From 3 to 2 is annoyance; from 1 to 0 also sets the
    // target and the goal, and selects the angered text.
    EXPECT_EQ(angry.npc_attitude, 0);
    EXPECT_EQ(angry.npc_gtarg, 1);
    EXPECT_EQ(angry.npc_goal, 5);
    EXPECT_NE(Messages().find("trolls is annoyed."), std::string::npos);
    EXPECT_NE(Messages().find("trolls is angered."), std::string::npos);
}

TEST_F(TheftTest, theGK1OwnerThirteenIsExemptWhileQuestVariable32IsFour) {
    ObjectInteraction& near = Creature(200, 3, {1, 0, 0});
    ObjectInteraction& obj = MakeSword();
    obj.owner = 13;
    quest32 = 4;

    obj.Pickup();
    // The exemption spares the attitude and the messages only; the owner is cleared as in an
    // ordinary theft.
    EXPECT_EQ(obj.owner, 0);
    EXPECT_EQ(near.npc_attitude, 3);
    EXPECT_EQ(Messages(), "");
}

TEST_F(ObjectBaseTest, findObjectInChainFollowsLinksAndStopsAtADeleteTrapOrALoop) {
    Row(401, ObjectInteraction::A_DAMAGE_TRAP);
    Row(402, ObjectInteraction::A_DELETE_OBJECT_TRAP);
    Row(403, ObjectInteraction::A_TELEPORT_TRAP);
    // 500 -> 501 (damage) -> 502 (delete) -> 503 (teleport); 510 -> 511 -> 510 (damage traps in a loop).
    for (auto [index, item, link] : {std::tuple{500, Sword, 501},
                                     {501, 401, 502},
                                     {502, 402, 503},
                                     {503, 403, 0},
                                     {510, 401, 511},
                                     {511, 401, 510}}) {
        Record(index, item).link = link;
        Make(index);
    }
    object_base& base = *records[500].instance->behaviour();

    EXPECT_EQ(base.FindObjectInChain(501, ObjectInteraction::A_DAMAGE_TRAP), records[501].instance.get());
    // A delete trap can itself be found, because the type is compared before the search stops
    // there. The teleport trap behind it stays out of reach.
    EXPECT_EQ(base.FindObjectInChain(501, ObjectInteraction::A_DELETE_OBJECT_TRAP), records[502].instance.get());
    EXPECT_EQ(base.FindObjectInChain(501, ObjectInteraction::A_TELEPORT_TRAP), nullptr);
    EXPECT_EQ(base.FindObjectInChain(0, ObjectInteraction::WEAPON), nullptr);
    EXPECT_EQ(base.FindObjectInChain(600, ObjectInteraction::WEAPON), nullptr); // a record without an object
    testing_support::LogCapture log;
    EXPECT_EQ(base.FindObjectInChain(510, ObjectInteraction::A_TELEPORT_TRAP), nullptr);
    EXPECT_TRUE(log.Contains("comes back on itself"));
}

TEST_F(ObjectBaseTest, projectileDirectionComesFromHeadingPitchAndSign) {
    struct Case {
        int major, minor, pitch, sign;
        glm::vec3 direction;
    };
    // The major heading counts eighths of a turn from +z towards +x: 2 is +x, and 5 has -1 on both
    // axes. A 9 does not wrap to 1 but faces as 0 does. The height is the pitch over 7, so 14
    // gives 2, and sign 0 turns it downwards. The vector is not normalised.
    const Case cases[] = {
        {0, 0, 7, 1, {0, 1, 1}},    {0, 0, 7, 0, {0, -1, 1}}, {2, 0, 0, 1, {1, 0, 0}},
        {5, 0, 14, 1, {-1, 2, -1}}, {9, 0, 0, 1, {0, 0, 1}},  {0, 64, 0, 1, {1, 0, 0}}, // 64 x 45/32 = 90 degrees
    };
    ObjectInteraction& obj = MakeSword();
    for (const Case& c : cases) {
        obj.ProjectileHeadingMajor = static_cast<int16_t>(c.major);
        obj.ProjectileHeadingMinor = static_cast<int16_t>(c.minor);
        obj.Projectile_Pitch = static_cast<int16_t>(c.pitch);
        obj.Projectile_Sign = static_cast<int16_t>(c.sign);
        const glm::vec3 v = object_base::ProjectilePropsToVector(*obj.behaviour());
        EXPECT_NEAR(v.x, c.direction.x, 1e-5f) << c.major << " " << c.minor;
        EXPECT_NEAR(v.y, c.direction.y, 1e-5f) << c.major << " " << c.minor;
        EXPECT_NEAR(v.z, c.direction.z, 1e-5f) << c.major << " " << c.minor;
    }
}

TEST_F(ObjectBaseTest, weightIsQuantityTimesMassTimesATenth) {
    ObjectServices::CommonObject = [](int) { return ObjectServices::CommonProperties{30, 0, 0}; };
    ObjectInteraction& obj = MakeSword();
    // Only with isquant set is link read as a quantity; here 4 x 30 x 0.1 = 12.
    obj.isquant = 1;
    obj.link = 4;
    EXPECT_FLOAT_EQ(obj.GetWeight(), 12.0f);
}

TEST_F(ObjectBaseTest, identificationDifficultyStaysWithinOneToThirty) {
    object_base& base = *MakeSword().behaviour();
    // Both start outside the range, so the first level replaces them. Checking the extremes for
    // equality proves the bounds and also that both ends are reached.
    int low = 100, high = 0;
    for (int i = 0; i < 2000; ++i) {
        const int level = base.getIdentificationLevels(i);
        low = std::min(low, level);
        high = std::max(high, level);
    }
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 30);
}

TEST_F(ObjectBaseTest, testUseUsesTheObjectOnceOnTheNextFrame) {
    CountingTrigger& trigger = LinkTrigger(ObjectInteraction::A_USE_TRIGGER);
    sword->behaviour()->testUse = true;
    // Two frames run but the trigger fires once, because the flag is cleared by the use it causes.
    Frames(2);
    EXPECT_EQ(trigger.fired, 1);
    EXPECT_FALSE(sword->behaviour()->testUse);
}

} // namespace
