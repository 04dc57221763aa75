// Wall buttons: the two-state and rotary pictures, what a press fires, and objects used on a button.
#include "../traps/TrapTestSupport.h"

#include "core/GKEBase.h"
#include "objects/ButtonHandler.h"
#include "player/Container.h"
#include "traps/a_use_trigger.h"

#include "engine/scene/SceneObject.h"

using namespace Hollowmark;
using namespace traps_test;
using OI = ObjectInteraction;

namespace {

constexpr int kPole = 200, kKey = 201;

class WallButtons : public TrapTest {
protected:
    WallButtons() {
        Row(kPole, OI::POLE);
        Row(kKey, OI::KEY);
        String(1, StringController::str_using_the_pole_you_trigger_the_switch_, "pole message");
        // The tests look in this container to see where an object taken out of the hand has gone,
        // so it must also be the inventory's current container.
        backpack = &player->sceneObject().AddComponent<Container>();
        inventory->currentContainer = backpack;
    }
    // The held object is static state; left set, it would carry a pointer to this test's object
    // into the next test.
    ~WallButtons() override { GKEBase::CurrentObjectInHand(nullptr); }

    // Start is called by hand, so isOn and the picture can be checked before a frame has run.
    ButtonHandler& Button(int item_id, int flags, int link) {
        ButtonHandler& b = Make<ButtonHandler>(300, item_id, flags, link);
        b.Start();
        return b;
    }
    // A use trigger at 301 firing the recording trap 302 by its link and 303 by its next (0: none).
    void UseTrigger(int next) {
        Trap(302, 1);
        Trap(303, 1);
        Make<a_use_trigger>(301, 418, 2, 302).objInt()->next = next;
    }
    // The record is written first because this ObjectTest version of Make takes just the index. It
    // returns the ObjectInteraction, which is what the hand holds, and not the behaviour.
    ObjectInteraction& InHand(int index, int item_id) {
        Record(index, item_id);
        ObjectInteraction& obj = ObjectTest::Make<object_base>(index);
        GKEBase::CurrentObjectInHand(&obj);
        return obj;
    }

    Container* backpack = nullptr;
};

// Off and on pictures lie 8 item ids apart, and currentItemID is item_id - 368: 370 gives 2, and
// pressing it gives 378 and 10. The trigger is picked by the state before the toggle, so the press
// that turns the button on fires next (303) and the one that turns it off fires link (302).
TEST_F(WallButtons, aTwoStateButtonTogglesItsItemIdAndPictureAndFiresByItsStateBeforeThePress) {
    struct Case {
        const char* what;
        int next;
        std::vector<std::string> fired; // press on, then press off
    };
    const Case cases[] = {
        {"off to on fires next, on to off fires link", 303, {"object_303", "object_302"}},
        {"a use trigger without next fires its link both ways", 0, {"object_302", "object_302"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fired.clear();
        UseTrigger(c.next);
        ButtonHandler& b = Button(370, 0, 301);
        EXPECT_FALSE(b.isOn);
        EXPECT_EQ(b.currentItemID, 2);
        EXPECT_TRUE(b.use());
        EXPECT_EQ(b.item_id(), 378);
        EXPECT_EQ(b.currentItemID, 10);
        EXPECT_TRUE(b.use());
        EXPECT_EQ(b.item_id(), 370);
        EXPECT_EQ(b.currentItemID, 2);
        std::vector<std::string> names;
        for (const Firing& f : fired) {
            names.push_back(f.name);
        }
        EXPECT_EQ(names, c.fired);
    }
    // 381 is already in the on range, so Start must set isOn from the item id; the press then goes
    // down by 8 to 373.
    ButtonHandler& on = Button(381, 0, 0);
    EXPECT_TRUE(on.isOn);
    EXPECT_EQ(on.currentItemID, 13);
    EXPECT_TRUE(on.use()); // link 0: toggles without firing
    EXPECT_EQ(on.item_id(), 373);
}

// For a rotary switch the position is kept in flags, 0 to 7, and the item id picks the first
// image: 353 starts at 4, so position 7 shows image 11. Here currentItemID holds the position, not
// an offset from the item id.
TEST_F(WallButtons, rotarySwitchesWrapFromSevenToZero) {
    for (const auto& [item, image] : {std::pair{353, 4}, std::pair{354, 12}}) {
        SCOPED_TRACE(item);
        ButtonHandler& b = Button(item, 7, 0);
        EXPECT_EQ(b.RotaryImageIDs[7], image + 7);
        EXPECT_TRUE(b.Activate(nullptr));
        EXPECT_EQ(b.flags(), 0);
        EXPECT_EQ(b.currentItemID, 0);
        EXPECT_EQ(b.RotaryImageIDs[0], image);
        b.flags(5); // the picture follows the record within a frame
        b.Update();
        EXPECT_EQ(b.currentItemID, 5);
    }
}

TEST_F(WallButtons, aButtonLinkedToNothingLiveOrNoTriggerDoesNotMove) {
    // Unlike link 0, which toggles without firing, a link to an empty record makes use fail before
    // the item id changes.
    ButtonHandler& empty = Button(370, 0, 400); // record 400 is empty
    EXPECT_FALSE(empty.use());
    EXPECT_EQ(empty.item_id(), 370);
}

TEST_F(WallButtons, aPolePressesTheButtonAndAKeyIsRefusedAndBothLeaveTheHandForTheBackpack) {
    UseTrigger(0);
    ButtonHandler& b = Button(370, 0, 301);
    ObjectInteraction& pole = InHand(310, kPole);
    EXPECT_EQ(b.UseObjectOnVerb_World(), "trigger with pole");
    EXPECT_TRUE(b.use());
    EXPECT_EQ(Messages().find("pole message"), 0u);
    EXPECT_EQ(b.item_id(), 378);
    EXPECT_EQ(GKEBase::CurrentObjectInHand(), nullptr);
    EXPECT_EQ(backpack->GetItemAt(0), &pole);

    ObjectInteraction& key = InHand(311, kKey);
    EXPECT_EQ(b.UseObjectOnVerb_World(), "swap/combine");
    EXPECT_FALSE(b.use());
    EXPECT_EQ(b.item_id(), 378);
    EXPECT_EQ(GKEBase::CurrentObjectInHand(), nullptr);
    EXPECT_EQ(backpack->GetItemAt(1), &key);
    // The single firing is the pole's: with next at 0 the trigger fires just its link, and the
    // refused key adds nothing.
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(WallButtons, aHeldObjectGoesToTheGroundWhenTheBackpackIsFull) {
    backpack->SetSlotCount(1);
    InHand(312, kKey);
    // The first key takes the sole slot, so the second has no room and must end up at the player's
    // position.
    backpack->AddItemToContainer(GKEBase::CurrentObjectInHand());
    ObjectInteraction& key = InHand(311, kKey);
    ButtonHandler& b = Button(370, 0, 0);
    EXPECT_FALSE(b.use());
    EXPECT_EQ(GKEBase::CurrentObjectInHand(), nullptr);
    EXPECT_EQ(backpack->GetItemAt(0) == &key, false);
    EXPECT_EQ(key.transform().position(), player->transform().position());
}

} // namespace
