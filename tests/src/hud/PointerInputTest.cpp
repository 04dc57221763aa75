// Pointer input over the 3D view, the inventory slots and the opened-container panel, played on the sample game's
// level 0 with the player on the start tile.
#include "EngineTest.h"
#include "core/GameModel.h"
#include "fixtures/SampleLevels.h"
#include "hud/GKHUD.h"
#include "hud/InventorySlot.h"
#include "hud/ScrollController.h"
#include "hud/WindowDetect.h"
#include "hud/WindowDetectGK.h"
#include "objects/ObjectInteraction.h"
#include "objects/object_base.h"
#include "player/Container.h"
#include "player/ContainerOpened.h"
#include "player/GKCharacter.h"
#include "player/GKCombat.h"
#include "player/PlayerInventory.h"
#include "player/Skills.h"
#include "shell/InputManager.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

// A behaviour that counts the verbs it hears.
struct Spy : object_base {
    int uses = 0, talks = 0, looks = 0;
    bool pickable = true;
    // Returns false where the other two verbs return true. The tests read the counters, not these
    // results.
    bool use() override {
        ++uses;
        return false;
    }
    bool TalkTo() override {
        ++talks;
        return true;
    }
    bool LookAt() override {
        ++looks;
        return true;
    }
    // Lets the same class play a loose item or a fixed obstacle, as the test chooses through
    // SpyAhead.
    bool CanBePickedUp() override { return pickable; }
};

// Since the tables refuse both, a spy with this id is taken or used on the strength of its own Spy
// component.
constexpr int kPillar = 352; // an item id that the tables neither let be picked up nor used

// Puts the player on the start tile in mouse look, with context interaction off. Two helpers
// supply objects: SpyAhead places a spy in the world where the view's ray meets it, and Carried
// makes an item from the game's tables under the inventory marker. The interaction mode, the
// context flags and WaitingForInput are static, so a test sets the ones it depends on itself.
class PointerInput : public EngineTest {
protected:
    void SetUp() override {
        // The path comes before the scene and the level, whose data is read from it.
        GameModel::CurrentModel().BasePath = HM_SAMPLE_GAME_DIR;
        GameScene::Build(Scene());
        Frames(1);
        world = GameWorldController::instance;
        // The main menu is left by setting the flag and the level is loaded by a direct call, so
        // the tests need no new-game steps.
        world->AtMainMenu = false;
        ASSERT_TRUE(world->SwitchLevel(0, sample::kStartTileX, sample::kStartTileY));
        Frames(2, 0.02f);
        player = GKCharacter::Instance;
        inventory = player->playerInventory.get();
        window = WindowDetectGK::_instance;
        // A fatal failure in SetUp keeps the test body from running, so the tests use these
        // pointers without checking them again.
        ASSERT_TRUE(player && inventory && window && engine::Camera::main());
        player->PlayerSkills->STR = 30;
        Game::InputManager::SetCurrentInputType(Game::InputManager::InputType::KeyboardMouse);
        // The attack test reaches this component through GKCombat::instance.
        player->sceneObject().AddComponent<GKCombat>();
        player->MouseLookEnabled = true; // the rays go through the view's centre
        WindowDetect::ContextUIEnabled = false;
        // No real mouse crosses the window in a test, so the flag is set by hand. The attack test
        // clears it to play the cursor leaving the view.
        WindowDetect::CursorInMainWindow = true;
    }

    // A spy object in the world, `distance` ahead of the camera on the view's centre line.
    ObjectInteraction& SpyAhead(float distance, bool pickable = true) {
        // The camera is read at the moment of the call, so the spy lies on the centre line only
        // while the player neither moves nor turns.
        const engine::Transform& cam = engine::Camera::main()->transform();
        engine::SceneObject& object = Scene().CreateObject("spy", GameWorldController::DynamicObjectMarker());
        object.transform().position(cam.position() + cam.forward() * distance);
        // The collider gives the view's ray something to hit. Callers run a frame after this
        // before they click.
        object.AddComponent<engine::BoxCollider>().size({0.2f, 0.2f, 0.2f});
        auto& obj = object.AddComponent<ObjectInteraction>();
        obj.item_id = kPillar;
        object.AddComponent<Spy>().pickable = pickable;
        return obj;
    }
    // The pointer is not checked: the object must carry a Spy, as those made by SpyAhead do.
    static Spy& SpyOf(ObjectInteraction& obj) { return *obj.GetComponent<Spy>(); }

    // An object of the sample game's tables, carried (under the inventory marker), not in any slot.
    ObjectInteraction& Carried(int itemId, int quantity = 0) {
        ObjectLoaderInfo* record = ObjectLoader::newObject(itemId, 40, 0, quantity, -1);
        // Set before the object is created from the record. Carried(160, 5) gives a stack of five
        // with is_quant 1, while the default quantity 0 gives a single item with is_quant 0.
        record->is_quant = quantity > 0 ? 1 : 0;
        engine::SceneObject* marker = world->InventoryMarker.get();
        ObjectInteraction* obj = ObjectInteraction::CreateNewObject(GKEBase::CurrentTileMap(), *record,
                                                                    GKEBase::CurrentObjectList()->objInfo, marker,
                                                                    marker->transform().position());
        // The ASSERT macros return without a value, which a function returning a reference does
        // not allow, so this is an EXPECT that names the item id.
        EXPECT_NE(obj, nullptr) << itemId;
        GameWorldController::MoveToInventory(*obj);
        return *obj;
    }

    // Finds a slot by the name of its scene object. The backpack cells count from 0 while the
    // inventory's slot numbers for them start at 11, so BackPack_Slot_1 is slot 12 and
    // BackPack_Slot_7 is slot 18.
    InventorySlot& SlotNamed(const std::string& name) {
        engine::SceneObject* object = Scene().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<InventorySlot>();
    }

    GameWorldController* world = nullptr;
    GKCharacter* player = nullptr;
    PlayerInventory* inventory = nullptr;
    WindowDetectGK* window = nullptr;
};

} // namespace

TEST_F(PointerInput, aClickOnTheViewCallsTheVerbOfTheInteractionMode) {
    // The expected number of calls to each verb after one left click. Pick-up calls none of the
    // three: the object goes into the hand instead.
    struct Case {
        int mode;
        int talks, uses, looks;
        bool taken;
    };
    const Case cases[] = {
        {Character::InteractionModeTalk, 1, 0, 0, false},    {Character::InteractionModePickup, 0, 0, 0, true},
        {Character::InteractionModeLook, 0, 0, 1, false},    {Character::InteractionModeUse, 0, 1, 0, false},
        {Character::InteractionModeOptions, 0, 0, 0, false}, {Character::InteractionModeAttack, 0, 0, 0, false},
        {Character::InteractionModeWalk, 0, 0, 0, false},    {Character::InteractionModeInConversation, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        // A new spy for each row starts its counters at zero.
        ObjectInteraction& obj = SpyAhead(1.0f);
        Frames(1, 0.02f);
        Character::InteractionMode = c.mode;
        window->ClickEvent(0);
        const Spy& spy = SpyOf(obj);
        EXPECT_EQ(spy.talks, c.talks) << "mode " << c.mode;
        EXPECT_EQ(spy.uses, c.uses) << "mode " << c.mode;
        EXPECT_EQ(spy.looks, c.looks) << "mode " << c.mode;
        EXPECT_EQ(inventory->ObjectInHand() == &obj, c.taken) << "mode " << c.mode;
        // The hand is emptied before the object is destroyed, so no pointer to it stays behind,
        // and JustPickedup is cleared so that one row's pick-up cannot colour the next.
        inventory->ObjectInHand(nullptr);
        inventory->JustPickedup = false;
        Scene().Destroy(obj.sceneObject());
        // Gives the destruction a frame to take effect before the next spy is put in the same
        // place.
        Frames(1, 0.02f);
    }
}

TEST_F(PointerInput, contextInteractionChoosesTheModeFromWhatIsUnderThePointerAndTalkBeatsUse) {
    // SetUp switched context interaction off, and with it off the mode would not be chosen from
    // the object.
    WindowDetect::ContextUIEnabled = true;
    WindowDetect::ContextUIUse = true;
    struct Case {
        bool use, pick, talk;
        int ptr;
        int mode; // after the click, from look mode
    };
    const Case cases[] = {
        {true, false, false, 0, Character::InteractionModeUse},
        {true, true, true, 0, Character::InteractionModeTalk}, // talk wins over use
        {false, true, false, 1, Character::InteractionModePickup},
        {true, true, false, 1, Character::InteractionModePickup},
        {false, true, false, 0, Character::InteractionModeLook}, // pick-up needs the secondary button
        {false, false, false, 0, Character::InteractionModeLook},
    };
    for (const Case& c : cases) {
        // Each row starts from look mode, so a row that expects look shows that the click chose
        // nothing.
        Character::InteractionMode = Character::InteractionModeLook;
        // The flags are written by hand in place of a pointer over an object. No frame runs before
        // the click, so nothing refreshes them in between.
        object_base::UseAvail = c.use;
        object_base::PickAvail = c.pick;
        object_base::TalkAvail = c.talk;
        window->ClickEvent(c.ptr);
        EXPECT_EQ(Character::InteractionMode, c.mode) << c.use << c.pick << c.talk << " button " << c.ptr;
    }
    // An object in hand keeps the mode.
    inventory->ObjectInHand(&Carried(5));
    Character::InteractionMode = Character::InteractionModeLook;
    // Pick and talk are still false from the last row, so these are the flags of the first row,
    // which gave use mode. The object in hand makes the difference.
    object_base::UseAvail = true;
    window->ClickEvent(0);
    EXPECT_EQ(Character::InteractionMode, Character::InteractionModeLook);
}

TEST_F(PointerInput, pickUpActsOnThePressTheReleaseIsAbsorbedAndALaterPressThrows) {
    Character::InteractionMode = Character::InteractionModePickup;
    ObjectInteraction& obj = SpyAhead(1.0f);
    Frames(1, 0.02f);

    window->OnPress(true, 0, false);
    ASSERT_EQ(inventory->ObjectInHand(), &obj) << "taken on the press";
    // A full mouse click arrives as press, release and click. The press has already acted, so the
    // other two must leave the hand alone.
    window->OnPress(false, 0, false);
    window->OnClick(0, false);
    EXPECT_EQ(inventory->ObjectInHand(), &obj) << "the release does not throw it back";
    EXPECT_TRUE(window->JustClicked);

    // Eleven frames of 0.1 come to 1.1 seconds. A longer cool-down would need more frames here, or
    // the next press would come too early.
    Frames(11, 0.1f); // the cool-down runs out
    EXPECT_FALSE(window->JustClicked);
    window->OnPress(true, 0, false);
    EXPECT_EQ(inventory->ObjectInHand(), nullptr) << "thrown";
    // A thrown object changes its parent as well as its place: it is back among the objects of the
    // world.
    EXPECT_EQ(obj.transform().parent(), &GameWorldController::DynamicObjectMarker()->transform());
    // In mouse look the throw follows the view's centre. The spy first lay 1.0 ahead, so finding
    // it at 0.4 shows that it was placed anew and not left where it had been.
    const engine::Ray ray = engine::Camera::main()->ViewportPointToRay({0.5f, 0.5f});
    EXPECT_LT(glm::distance(obj.transform().position(), ray.GetPoint(0.4f)), 0.01f)
        << "0.4 ahead, without a push in mouse look";
    // The throw starts the cool-down again, just as the pick-up did.
    EXPECT_TRUE(window->JustClicked);
}

TEST_F(PointerInput, aThrowIsBlockedByAnythingWithinHalfAUnit) {
    Character::InteractionMode = Character::InteractionModePickup;
    ObjectInteraction& carried = Carried(5);
    inventory->ObjectInHand(&carried);
    // At 0.45 the obstacle stands almost where a throw would put the object, 0.4 ahead.
    SpyAhead(0.45f, false); // a wall just within reach
    Frames(1, 0.02f);
    window->ClickEvent(0);
    EXPECT_EQ(inventory->ObjectInHand(), &carried) << "no room: it stays in the hand";
    // The parent is checked too, because a refused throw must not leave the object in the hand but
    // already moved to the world.
    EXPECT_EQ(carried.transform().parent(), &world->InventoryMarker->transform());
}

TEST_F(PointerInput, aThrowIntoALevelWhoseObjectListIsFullChangesNothing) {
    Character::InteractionMode = Character::InteractionModePickup;
    // Created before the list is filled, as newObject needs a free entry of its own.
    ObjectInteraction& carried = Carried(5);
    inventory->ObjectInHand(&carried);
    ObjectLoader& list = *GKEBase::CurrentObjectList();
    // Remembers the entries this test marks, so that the loop at the end frees these and leaves
    // those that were in use before.
    std::vector<size_t> freed;
    for (size_t i = 256; i < list.objInfo.size(); ++i) {
        if (list.objInfo[i].InUseFlag == 0) {
            list.objInfo[i].InUseFlag = 1;
            freed.push_back(i);
        }
    }
    // With no free entry for the object in the level, the throw has to stop before it changes the
    // hand or the parent.
    window->ClickEvent(0);
    EXPECT_EQ(inventory->ObjectInHand(), &carried);
    EXPECT_EQ(carried.transform().parent(), &world->InventoryMarker->transform());
    for (const size_t i : freed) {
        list.objInfo[i].InUseFlag = 0;
    }
}

TEST_F(PointerInput, attackHoldChargesOverTheViewAndLeavingTheViewDropsTheCharge) {
    GKCombat* combat = GKCombat::instance;
    ASSERT_NE(combat, nullptr);
    Character::InteractionMode = Character::InteractionModeAttack;
    // SetUp turned mouse look on. Here the cursor has to be free, since the test is about it
    // leaving the view.
    player->MouseLookEnabled = false;
    // The held button is set directly: the charge builds up over the frames that follow, not from
    // a click event.
    window->MouseHeldDown = true;
    Frames(3, 0.1f);
    EXPECT_TRUE(combat->AttackCharging);
    EXPECT_GT(combat->Charge, 0.0f);
    WindowDetect::CursorInMainWindow = false;
    Frames(1, 0.1f);
    EXPECT_FALSE(combat->AttackCharging);
    // The held flag falls together with the charge, so moving back over the view does not count as
    // still holding the button.
    EXPECT_FALSE(window->MouseHeldDown);
}

TEST_F(PointerInput, theFullScreenLayoutRemembersTheWindowedRectangleFromItsFirstSwitch) {
    auto* rect = window->GetComponent<engine::ui::RectTransform>();
    // Starts from the windowed layout, so that the position and size read next are the ones to be
    // restored, whatever layout was active before.
    window->UnSetFullScreen();
    const glm::vec2 position = rect->anchoredPosition();
    const glm::vec2 size = rect->sizeDelta();
    window->SetFullScreen();
    window->SetFullScreen(); // a second switch must not remember the full-screen rectangle
    EXPECT_EQ(rect->sizeDelta(), glm::vec2(0.0f));
    // The camera's rectangle is in fractions of the screen, so 0, 0, 1, 1 covers all of it.
    const engine::Rect full = player->playerCam->rect;
    EXPECT_EQ(glm::vec4(full.x, full.y, full.width, full.height), glm::vec4(0, 0, 1, 1));
    EXPECT_FALSE(GKHUD::instance->main_windowGK1->activeSelf());

    window->UnSetFullScreen();
    EXPECT_EQ(rect->anchoredPosition(), position);
    EXPECT_EQ(rect->sizeDelta(), size);
    const engine::Rect windowed = player->playerCam->rect;
    // Windowed, the view runs from 0.163 to 0.703 across (0.163 + 0.54) and from 0.335 to 0.907 in
    // height (0.335 + 0.572), leaving the rest to the HUD.
    EXPECT_EQ(glm::vec4(windowed.x, windowed.y, windowed.width, windowed.height),
              glm::vec4(0.163f, 0.335f, 0.54f, 0.572f));
    // Leaving full screen brings back the frame of the game being played and must not switch on
    // the other one.
    EXPECT_TRUE(GKHUD::instance->main_windowGK1->activeSelf());
    EXPECT_FALSE(GKHUD::instance->main_windowGK2->activeSelf());
}

TEST_F(PointerInput, whileTheTypedInputBoxIsOpenClicksOnTheViewDoNothing) {
    Character::InteractionMode = Character::InteractionModePickup;
    ObjectInteraction& obj = SpyAhead(1.0f);
    Frames(1, 0.02f);
    // The same press is made twice with just this flag changed. No frame runs between them, so the
    // refused press must not start the cool-down either, or the second would be absorbed.
    WindowDetect::WaitingForInput = true;
    window->OnPress(true, 0, false);
    EXPECT_EQ(inventory->ObjectInHand(), nullptr);
    WindowDetect::WaitingForInput = false;
    window->OnPress(true, 0, false);
    EXPECT_EQ(inventory->ObjectInHand(), &obj);
}

// ---- Inventory slots.

TEST_F(PointerInput, aSlotClickActsByModeAndButton) {
    enum What { None, Use, Look, Hand, UseAndHand }; // the left pick-up uses the object first
    // The button and mode of a click on a filled slot, what should become of the object, and the
    // mode afterwards, which changes in a single row.
    struct Case {
        int mode;
        int ptr;
        What what;
        int modeAfter;
    };
    const int talk = Character::InteractionModeTalk, pick = Character::InteractionModePickup,
              look = Character::InteractionModeLook, attack = Character::InteractionModeAttack,
              use = Character::InteractionModeUse, conv = Character::InteractionModeInConversation;
    // In talk, look and attack mode the left button uses and the right one looks. In conversation
    // the left button takes the object and the right does nothing.
    const Case cases[] = {
        {talk, 0, Use, talk},
        {talk, 1, Look, talk},
        {look, 0, Use, look},
        {look, 1, Look, look},
        {attack, 0, Use, attack},
        {attack, 1, Look, attack},
        {pick, 0, UseAndHand, pick},
        {pick, 1, Hand, pick},
        {use, 0, Use, use},
        {use, 1, Hand, pick}, // context interaction: taken, and pick-up mode
        {conv, 0, Hand, conv},
        {conv, 1, None, conv},
        {0, 0, None, 0},
        {0, 1, None, 0},
        {6, 0, None, 6},
        {6, 1, None, 6},
    };
    // The row for the right button in use mode depends on context interaction, which SetUp had
    // switched off.
    WindowDetect::ContextUIEnabled = true;
    WindowDetect::ContextUIUse = true;
    InventorySlot& slot = SlotNamed("BackPack_Slot_0");
    for (const Case& c : cases) {
        // Built by hand and not with Carried, because the object needs a Spy to count the verbs.
        engine::SceneObject& object = Scene().CreateObject("spy", world->InventoryMarker.get());
        auto& obj = object.AddComponent<ObjectInteraction>();
        obj.item_id = 5; // a longsword
        Spy& spy = object.AddComponent<Spy>();
        // Slot 11 is the cell that BackPack_Slot_0 shows, so the click lands on this object.
        inventory->SetObjectAtSlot(11, &obj);
        Character::InteractionMode = c.mode;
        slot.ClickEvent(c.ptr);
        const bool taken = c.what == Hand || c.what == UseAndHand;
        EXPECT_EQ(spy.uses, c.what == Use || c.what == UseAndHand ? 1 : 0) << "mode " << c.mode << " button " << c.ptr;
        EXPECT_EQ(spy.looks, c.what == Look ? 1 : 0) << "mode " << c.mode << " button " << c.ptr;
        EXPECT_EQ(inventory->ObjectInHand() == &obj, taken) << "mode " << c.mode << " button " << c.ptr;
        // The object must be in the hand or in the slot, never in both: a taken one has to leave
        // its cell.
        EXPECT_EQ(inventory->GetObjectAtSlot(11) == &obj, !taken) << "mode " << c.mode;
        EXPECT_EQ(Character::InteractionMode, c.modeAfter) << "mode " << c.mode << " button " << c.ptr;
        // Hand, slot and open container can each still refer to the object, so all three are
        // cleared before it is destroyed.
        inventory->ObjectInHand(nullptr);
        inventory->ClearSlot(11);
        inventory->currentContainer->RemoveItemFromContainer(&obj);
        Scene().Destroy(object);
        Frames(1, 0.02f);
    }
}

TEST_F(PointerInput, aRightClickOnAStackAsksHowManyAndSplitsOffTheAnswer) {
    Character::InteractionMode = Character::InteractionModePickup;
    InventorySlot& slot = SlotNamed("BackPack_Slot_1");
    engine::ui::InputField& field = *GKHUD::instance->InputControl;
    struct Case {
        int answer;
        int inHand; // quantity in hand; 0 none
        int inSlot; // quantity left in the slot; 0 none
    };
    // From a stack of five, an answer of 2 leaves 3 behind. 5 takes the whole stack, 7 is cut down
    // to the five there are, and 0 or -3 takes nothing.
    const Case cases[] = {{2, 2, 3}, {5, 5, 0}, {7, 5, 0}, {0, 0, 5}, {-3, 0, 5}};
    for (const Case& c : cases) {
        ObjectInteraction& coins = Carried(160, 5);
        inventory->SetObjectAtSlot(12, &coins);
        slot.ClickEvent(1);
        ASSERT_TRUE(WindowDetect::WaitingForInput) << c.answer;
        // Game time stands still while the question is open, and the answer has to start it again.
        EXPECT_EQ(engine::Time::timeScale, 0.0f);
        // The box offers the whole stack as its first answer.
        EXPECT_EQ(field.text(), "5");
        EXPECT_EQ(inventory->ObjectInHand(), nullptr) << "nothing taken before the answer";

        // The number is passed straight to the slot, so the typing itself is not part of this
        // test.
        slot.OnSubmitPickup(c.answer);
        EXPECT_FALSE(WindowDetect::WaitingForInput);
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
        // Once answered, the slot must let go of the stack it asked about, even when the answer
        // took nothing.
        EXPECT_FALSE(slot.QuantityObj);
        ObjectInteraction* hand = inventory->ObjectInHand();
        ObjectInteraction* left = inventory->GetObjectAtSlot(12);
        EXPECT_EQ(hand ? hand->GetQty() : 0, c.inHand) << c.answer;
        EXPECT_EQ(left ? left->GetQty() : 0, c.inSlot) << c.answer;
        // Hand and slot are both filled in the first row alone; the others move the stack whole or
        // leave it.
        if (hand && left) {
            EXPECT_NE(hand, left) << "a new stack in the hand";
            EXPECT_EQ(hand->item_id, 160);
            EXPECT_EQ(hand->transform().parent(), &world->InventoryMarker->transform());
        }
        inventory->ObjectInHand(nullptr);
        inventory->ClearSlot(12);
        inventory->currentContainer->RemoveItemFromContainer(&coins);
    }
}

TEST_F(PointerInput, refusedKindsStayInTheHandAndTheDollWearsAndWieldsWhatFits) {
    Character::InteractionMode = Character::InteractionModePickup;
    ObjectInteraction& helmet = Carried(46);
    inventory->ObjectInHand(&helmet);
    // A refused object has to stay in the hand and the slot, number 9, has to stay empty, so
    // nothing is lost by a wrong click.
    SlotNamed("RightRing_Slot").ClickEvent(0);
    EXPECT_EQ(inventory->ObjectInHand(), &helmet) << "a ring slot refuses a helmet";
    EXPECT_EQ(inventory->GetObjectAtSlot(9), nullptr);

    // The paper doll has a helm slot for each figure, so the name depends on the player. Both lead
    // to inventory slot 0.
    InventorySlot& helm = SlotNamed(player->isFemale ? "Helm_f_Slot" : "Helm_m_Slot");
    helm.ClickEvent(0);
    EXPECT_EQ(inventory->GetObjectAtSlot(0), &helmet) << "worn";
    EXPECT_EQ(inventory->ObjectInHand(), nullptr);

    // The weapon goes into a hand of the paper doll.
    ObjectInteraction& sword = Carried(5);
    inventory->ObjectInHand(&sword);
    // The right hand of the doll is inventory slot 7.
    SlotNamed("RightHand_Slot").ClickEvent(0);
    EXPECT_EQ(inventory->GetObjectAtSlot(7), &sword);

    // In use mode an empty cell clicked with an object in hand takes it rather than letting it drop out of sight.
    Character::InteractionMode = Character::InteractionModeUse;
    ObjectInteraction& bread = Carried(177);
    inventory->ObjectInHand(&bread);
    SlotNamed("BackPack_Slot_7").ClickEvent(0);
    // Cell 7 of the backpack is slot 18, that is 11 + 7.
    EXPECT_EQ(inventory->GetObjectAtSlot(18), &bread);
    EXPECT_EQ(inventory->ObjectInHand(), nullptr);
}

TEST_F(PointerInput, theOpenedContainerPanelClosesBackToTheParentAndDropsIntoIt) {
    Character::InteractionMode = Character::InteractionModePickup;
    ObjectInteraction& bag = Carried(128);
    ObjectInteraction& pouch = Carried(129);
    Container* bagC = bag.GetComponent<Container>();
    Container* pouchC = pouch.GetComponent<Container>();
    // The rest of the test needs both items to have a Container, so it stops here if the tables
    // make either of them something else.
    ASSERT_TRUE(bagC && pouchC);
    // The bag goes into the backpack first, which makes the backpack the parent that closing the
    // bag returns to.
    inventory->SetObjectAtSlot(11, &bag);
    Frames(1, 0.02f);
    bagC->AddItemToContainer(&pouch);
    bagC->OpenContainer();
    ASSERT_EQ(inventory->currentContainer.get(), bagC);
    // Slot 11 is the first cell of whichever container is open, so it now holds the bag's first
    // item and no longer the bag.
    EXPECT_EQ(inventory->GetObjectAtSlot(11), &pouch) << "the row shows the bag";

    // The bag open on the panel cannot be picked up from its slot; its parent row is not shown, so open the pouch.
    pouchC->OpenContainer();
    ASSERT_EQ(inventory->currentContainer.get(), pouchC);
    auto* panel = GKHUD::instance->ContainerOpened->GetComponent<ContainerOpened>();
    ASSERT_NE(panel, nullptr);
    // Each click with an empty hand closes one level: from the pouch to the bag, then from the bag
    // to the backpack. The closed container also loses its isOpenOnPanel mark.
    panel->OnClick();
    EXPECT_EQ(inventory->currentContainer.get(), bagC) << "back to the bag";
    EXPECT_FALSE(pouchC->isOpenOnPanel);
    panel->OnClick();
    EXPECT_EQ(inventory->currentContainer.get(), inventory->playerContainer.get()) << "back to the backpack";
    EXPECT_FALSE(bagC->isOpenOnPanel);
    // With the backpack shown again, its first cell holds the bag as it did at the start.
    EXPECT_EQ(inventory->GetObjectAtSlot(11), &bag);

    // With an object in hand in pick-up mode a tap drops it into the parent of the shown container.
    bagC->OpenContainer();
    ObjectInteraction& sword = Carried(5);
    inventory->ObjectInHand(&sword);
    // Use mode is tried first because it must leave the sword in the hand, ready for the same
    // click in pick-up mode.
    Character::InteractionMode = Character::InteractionModeUse;
    panel->OnClick();
    EXPECT_EQ(inventory->ObjectInHand(), &sword) << "use mode: nothing";
    Character::InteractionMode = Character::InteractionModePickup;
    panel->OnClick();
    EXPECT_EQ(inventory->ObjectInHand(), nullptr);
    // A result of 0 or more is the sword's place in the list. The backpack is searched and not the
    // bag, since the bag is the one shown and the backpack is its parent.
    EXPECT_GE(Container::FindItemInContainer(*inventory->playerContainer, &sword), 0);
}
