// The built-in functions that change the level, run in conversations on the sample game's level 0: arena
// fighters, objects made, deleted, changed and placed, a door gronked and the talker moved; and the barter: the
// barter slots, offers, demands and objects changing hands, with full containers putting them on the ground.
#include "EngineTest.h"
#include "conversation/ConversationVM.h"
#include "core/GameModel.h"
#include "core/StringController.h"
#include "creatures/NPC.h"
#include "fixtures/CnvArkWriter.h"
#include "fixtures/SampleConversations.h"
#include "fixtures/SampleLevels.h"
#include "hud/TradeSlot.h"
#include "objects/DoorControl.h"
#include "objects/ObjectInteraction.h"
#include "player/Container.h"
#include "player/GKCharacter.h"
#include "player/PlayerInventory.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"
#include "world/ObjectLoader.h"
#include "world/Quest.h"
#include "world/TileMap.h"

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <string>
#include <vector>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

// Drives conversation built-ins in two ways: as assembled bytecode run through a real talk with
// one creature, or as direct calls on the conversation machine and the barter slots. The fixture
// loads the level, finds the talker and offers helpers that step frames until a talk or routine is
// over. The tests then compare return values and stack cells with the scene, the containers and
// the slots. Slots, hand and current container are shared state reached through statics and
// singletons, so tests that change them put them back or clear them, and the order of steps within
// a test matters.
constexpr int kBlock = 3601;

class SampleConversationFunctions : public EngineTest {
protected:
    void SetUp() override {
        GameModel::CurrentModel().BasePath = HM_SAMPLE_GAME_DIR;
        GameScene::Build(Scene());
        Frames(1);
        world = GameWorldController::instance;
        world->AtMainMenu = false;
        GKCharacter::Instance->MaxVIT(30); // alive: a player without vitality dies
        GKCharacter::Instance->CurVIT(30);
        ASSERT_TRUE(world->SwitchLevel(0, sample::kStartTileX, sample::kStartTileY));
        Frames(3, 0.02f);
        // The listing goes to a folder of the test's own, not into the shared sample folder.
        GameModel::CurrentModel().BasePath = listingFolder.Path();
        // The machine is marked as loaded and given 300 empty conversations, so Call can put its
        // own program in entry 1.
        ConversationVM::VMLoaded = true;
        ConversationVM::conv.assign(300, {});
        for (engine::Transform* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
            // The talker is the creature whose whoami is 1, which matches the conversation entry
            // that Call fills.
            if (NPC* npc = child->sceneObject().GetComponent<NPC>(); npc && npc->npc_whoami() == 1) {
                talker = npc;
            }
        }
        ASSERT_NE(talker, nullptr);
    }

    // Calls the built-in with these argument values (stored in cells 150 on) in conversation 1 and ends.
    int Call(const std::string& name, const std::vector<int>& args) {
        // For the arguments 9 and 300 the program stores 9 in cell 150 and 300 in cell 151, pushes
        // the addresses 151 and 150, then the count 2, and calls import 0. The built-in thus gets
        // addresses, not values, with the first argument's address nearest the count.
        std::string code;
        for (size_t k = 0; k < args.size(); ++k) {
            code += "PUSHI " + std::to_string(150 + k) + " PUSHI " + std::to_string(args[k]) + " STO ";
        }
        // Counts down with an unsigned index: the test comes before the decrement, so the body
        // sees size - 1 to 0, and an empty list skips it.
        for (size_t k = args.size(); k-- > 0;) {
            code += "PUSHI " + std::to_string(150 + k) + " ";
        }
        code += "PUSHI " + std::to_string(args.size()) + " CALLI 0 EXIT_OP";
        fixtures::CnvConversation c;
        c.stringBlock = kBlock;
        c.imports = {{name, 0}};
        c.code = fixtures::AssembleCnv(code);
        EXPECT_TRUE(ConversationVM::DecodeBlock(fixtures::CnvBlock(c), ConversationVM::conv[1]));
        // Starts the register from a known value instead of the result of the previous Call.
        ConversationVM::instance->stack.result_register = 1;
        talker->TalkTo();
        // At most 600 frames of 1/60 s, ten seconds of game time, so a conversation that does not
        // end cannot hang the test.
        for (int i = 0; i < 600 && ConversationVM::InConversation; ++i) {
            Frames(1, 1.0f / 60.0f);
        }
        return ConversationVM::instance->stack.result_register;
    }
    std::vector<NPC*> CreaturesOnTile(int x, int y) const {
        std::vector<NPC*> found;
        const TileMap* map = GKEBase::CurrentTileMap();
        for (engine::Transform* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
            NPC* npc = child->sceneObject().GetComponent<NPC>();
            // Matches by world position against the tile's own vector, within 0.1, so a creature
            // that has wandered off its tile is not counted.
            if (npc && glm::distance(child->position(), map->getTileVector(x, y)) < 0.1f) {
                found.push_back(npc);
            }
        }
        return found;
    }

    // Floor objects of the level that can be carried, in the order of the world objects' anchor.
    static std::vector<ObjectInteraction*> FloorObjects() {
        std::vector<ObjectInteraction*> found;
        for (engine::Transform* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
            auto* obj = child->sceneObject().GetComponent<ObjectInteraction>();
            // Creatures are left out, and so are indices below 256; what remains are static
            // records that can be carried.
            if (obj && !child->sceneObject().GetComponent<NPC>() && obj->ObjectIndex() >= 256 && obj->CanBePickedUp()) {
                found.push_back(obj);
            }
        }
        return found;
    }
    // A container of one slot holding one object, shown in the backpack: the player has no room.
    Container& FullPlayerContainer(ObjectInteraction& filler) {
        Container& full = Scene().CreateObject("FullBag").AddComponent<Container>();
        full.SetSlotCount(1);
        full.AddItemToContainer(&filler, 0);
        GKCharacter::Instance->playerInventory->currentContainer = &full;
        return full;
    }
    // Runs a barter routine of the machine to its end.
    void Run(engine::Routine routine) {
        ConversationVM::instance->StartRoutine(std::move(routine));
        // Waits only while the machine reports that it is waiting for more, again for 600 frames
        // at most.
        for (int i = 0; i < 600 && ConversationVM::WaitingForMore; ++i) {
            Frames(1, 1.0f / 60.0f);
        }
        // Half a second more, so that steps the routine takes after its last wait are done before
        // the caller checks.
        Frames(30, 1.0f / 60.0f);
    }

    testing_support::TempDir listingFolder;
    GameWorldController* world = nullptr;
    NPC* talker = nullptr;
};

} // namespace

TEST_F(SampleConversationFunctions, anArenaFightPutsItsFightersOnTheArenasTilesAndTakesFiveAtMost) {
    Quest& quest = *Quest::instance;
    // Sized before the call because the checks below read variable 133.
    quest.QuestVariables.assign(256, 0);
    // The first argument picks the action: 2 sets up a fight, here with three fighters, and 3
    // further down reads back the stake.
    Call("babl_hack", {2, 3, 1});
    for (const auto& [x, y] : {std::pair{27, 37}, std::pair{27, 36}, std::pair{27, 35}}) {
        const auto fighters = CreaturesOnTile(x, y);
        ASSERT_EQ(fighters.size(), 1u) << x << "," << y;
        const NPC& f = *fighters[0];
        EXPECT_TRUE(f.item_id() == 120 || f.item_id() == 121);
        EXPECT_EQ(f.npc_whoami(), 102);
        EXPECT_EQ(f.npc_goal(), 5);
        EXPECT_EQ(f.npc_attitude(), 0);
        EXPECT_EQ(f.npc_hp(), 49);
        EXPECT_EQ(f.npc_xhome(), x);
        EXPECT_EQ(f.npc_yhome(), y);
    }
    // Five for each fighter: 3 x 5 = 15.
    EXPECT_EQ(quest.QuestVariables[133], 15);
    EXPECT_TRUE(quest.FightingInArena) << "the end leaves a fight being set up alone";
    // Opponents fill the array from the front, so with three fighters entry 2 is set and entry 3
    // is still 0.
    EXPECT_GT(quest.ArenaOpponents[2], 0);
    EXPECT_EQ(quest.ArenaOpponents[3], 0);
    EXPECT_EQ(Call("babl_hack", {3}), 15);

    testing_support::LogCapture log;
    Call("babl_hack", {2, 9, 0});
    // Nine are asked for but the stake follows the five who fight: 5 x 5 = 25, not 45.
    EXPECT_EQ(quest.QuestVariables[133], 25) << "five fighters";
    EXPECT_TRUE(log.Contains("9 arena fighters asked for; 5 fight")) << log.Joined();
    EXPECT_GT(quest.ArenaOpponents[4], 0);
}

TEST_F(SampleConversationFunctions, makesChangesPlacesAndDeletesObjectsOfTheCreature) {
    Container* pack = talker->sceneObject().GetComponent<Container>();
    ASSERT_NE(pack, nullptr);
    // The result is the new object's index in the level's list, which the calls below use to name
    // it.
    const int made = Call("do_inv_create", {176});
    ASSERT_GE(made, 256) << "a static record of the level's list";
    ObjectInteraction* bread = pack->findItemOfType(176);
    ASSERT_NE(bread, nullptr) << "in the creature's container";
    EXPECT_EQ(bread->ObjectIndex(), made);
    EXPECT_EQ(bread->GetQty(), 1);

    Call("set_inv_quality", {9, made});
    EXPECT_EQ(bread->quality, 9);
    testing_support::LogCapture log;
    // 5000 lies past the end of the object list, so the call must log and leave the list alone.
    Call("set_inv_quality", {9, 5000});
    EXPECT_TRUE(log.Contains("itemIndex out of range in set_inv_quality"));

    EXPECT_EQ(Call("find_inv", {0, 176}), made);
    Call("do_inv_delete", {176});
    EXPECT_EQ(pack->findItemOfType(176), nullptr);

    // A floor object of the list placed on another tile, and the talker moved.
    ObjectInteraction* placed = nullptr;
    for (engine::Transform* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
        auto* obj = child->sceneObject().GetComponent<ObjectInteraction>();
        if (obj && !child->sceneObject().GetComponent<NPC>() && obj->ObjectIndex() >= 256 && obj->CanBePickedUp()) {
            placed = obj;
            break;
        }
    }
    ASSERT_NE(placed, nullptr);
    // The conversation passes y before x: 5, 31 is the tile that getTileVector takes as (31, 5).
    // The same holds for teleport_talker below.
    Call("place_object", {5, 31, placed->ObjectIndex()});
    EXPECT_LT(glm::distance(placed->transform().position(), GKEBase::CurrentTileMap()->getTileVector(31, 5)), 0.01f);
    Call("teleport_talker", {45, 33});
    EXPECT_LT(glm::distance(talker->transform().position(), GKEBase::CurrentTileMap()->getTileVector(33, 45)), 0.3f);
}

TEST_F(SampleConversationFunctions, gronksTheLockedDoorOpenThenShutAndLockedAgain) {
    const int x = sample::kWestDoorX;
    const int y = sample::kWestDoorY;
    // Door objects are named by tile with three padded digits; a door on tile 7, 12 would be
    // door_007_012.
    engine::SceneObject* door = Scene().Find(fmt::format("door_{:03}_{:03}", x, y));
    ASSERT_NE(door, nullptr);
    DoorControl* control = door->GetComponent<DoorControl>();
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->locked()) << "the sample's west door is locked";
    // The first argument is 0 to open and 1 to close, followed by y and then x. The result is 1
    // for a door with any quality left and 0 for one with none.
    EXPECT_EQ(Call("gronk_door", {0, y, x}), control->quality() != 0 ? 1 : 0);
    // 100 frames of 0.02 s give the door two seconds to finish moving before its state is read.
    Frames(100, 0.02f);
    EXPECT_FALSE(control->locked());
    EXPECT_TRUE(control->state()) << "open";
    Call("gronk_door", {1, y, x});
    Frames(100, 0.02f);
    EXPECT_TRUE(control->locked());
    EXPECT_FALSE(control->state());
}

TEST_F(SampleConversationFunctions, theBarterSlotsPutTakeAndSwapWhatTheHandHolds) {
    const auto floor = FloorObjects();
    ASSERT_GE(floor.size(), 2u);
    ObjectInteraction& a = *floor[0];
    ObjectInteraction& b = *floor[1];
    TradeSlot& slot = *TradeSlot::At(true, 0);
    PlayerInventory& inventory = *GKCharacter::Instance->playerInventory;
    // The bound is the last valid index, so 3 means slots 0 to 3.
    EXPECT_EQ(TradeSlot::TradeSlotUBound, 3) << "GK1 barters with four slots a side";

    // What a click does depends on hand and slot: a full hand on an empty slot puts, a full hand
    // on a full slot swaps, and an empty hand on a full slot takes.
    GKEBase::CurrentObjectInHand(&a);
    slot.ClickEvent(0); // put
    EXPECT_EQ(slot.objectInSlot.get(), &a);
    EXPECT_TRUE(slot.isSelected()) << "putting an object in selects the slot";
    EXPECT_EQ(slot.GetObjectID(), a.item_id);
    EXPECT_EQ(inventory.ObjectInHand(), nullptr);
    EXPECT_EQ(a.transform().parent(), &GameWorldController::DynamicObjectMarker()->transform()) << "in the world";

    GKEBase::CurrentObjectInHand(&b);
    slot.ClickEvent(0); // swap
    EXPECT_EQ(slot.objectInSlot.get(), &b);
    EXPECT_EQ(inventory.ObjectInHand(), &a);
    // The object swapped out is now carried, so it has moved from the world's marker to the
    // inventory's.
    EXPECT_EQ(a.transform().parent(), &world->InventoryMarker->transform());

    GKEBase::CurrentObjectInHand(nullptr);
    slot.ClickEvent(0); // take
    EXPECT_EQ(inventory.ObjectInHand(), &b);
    EXPECT_FALSE(slot.objectInSlot);
    EXPECT_FALSE(slot.Selected) << "taking the object back clears the selection";
    // The slot must hold an object again for the right click at the end of the test.
    slot.ClickEvent(0); // the hand's object back in
    GKEBase::CurrentObjectInHand(nullptr);

    // The creature's side: a click toggles the selection; a right click on an empty slot does nothing.
    TradeSlot& theirs = *TradeSlot::At(false, 0);
    theirs.ClickEvent(0);
    EXPECT_TRUE(theirs.Selected);
    // Selected is the bare flag, while isSelected also needs an object in the slot.
    EXPECT_FALSE(theirs.isSelected()) << "nothing lies in it";
    theirs.ClickEvent(0);
    EXPECT_FALSE(theirs.Selected);
    theirs.ClickEvent(1);
    EXPECT_FALSE(TradeSlot::LookingAt);
    slot.ClickEvent(1);
    EXPECT_TRUE(TradeSlot::LookingAt) << "a look at the slot's object is pending";
    ConversationVM::ClearTradeSlots(true);
}

TEST_F(SampleConversationFunctions, offersAndDemandsMoveTheSelectedObjectsOrNothingAndJudgeTheDeal) {
    Container& pack = *talker->sceneObject().GetComponent<Container>();
    Container& mine = *GKCharacter::Instance->playerInventory->currentContainer;
    const int ruby = fixtures::sample::kGorrumGoods[0];
    ConversationVM& vm = *ConversationVM::instance;
    ObjectInteraction* offered = FloorObjects().at(0);
    const int offeredId = offered->item_id;
    bool accepted = false;
    bool refused = false;
    // The answer depends on the random numbers, so seeds from 1 up to 39 are tried until both an
    // acceptance and a refusal have been seen.
    for (uint32_t seed = 1; seed < 40 && !(accepted && refused); ++seed) {
        ConversationVM::SetupToBarter(*talker);
        TradeSlot& theirs = *TradeSlot::At(false, 0);
        ASSERT_TRUE(theirs.objectInSlot);
        ASSERT_EQ(theirs.objectInSlot->item_id, ruby) << "his goods fill his side in order";
        EXPECT_EQ(TradeSlot::At(false, 1)->objectInSlot->item_id, fixtures::sample::kGorrumGoods[1]);
        theirs.Selected = false; // a cleared slot keeps its selection
        // Only selected slots count. With nothing selected the deal is even, his ruby alone
        // favours the player, and the offered object against it makes the deal even again.
        EXPECT_EQ(ConversationVM::Judgement(), "It is an even deal");
        theirs.Selected = true;
        EXPECT_EQ(ConversationVM::Judgement(), "Player has the better deal");
        TradeSlot& own = *TradeSlot::At(true, 0);
        own.objectInSlot = offered;
        own.Selected = true;
        EXPECT_EQ(ConversationVM::Judgement(), "It is an even deal");
        // FindBarter searches the selected objects on the player's side by item id and gives the
        // object's list index, or 0 when there is no match.
        EXPECT_EQ(ConversationVM::FindBarter(offeredId), vm.FindObjectIndexInObjectList(offered->sceneObject().name()));
        EXPECT_EQ(ConversationVM::FindBarter(offeredId + 1), 0);

        // Seeded right before the offer, so the setup above cannot shift the numbers and each
        // round is repeatable.
        engine::Random::InitState(seed);
        Run(vm.DoOffer(talker, {1, 2, 3, 4, 5}));
        if (vm.stack.result_register == 1) {
            accepted = true;
            EXPECT_EQ(pack.findItemOfType(ruby), nullptr);
            ObjectInteraction* got = mine.findItemOfType(ruby);
            ASSERT_NE(got, nullptr) << "the ruby is the player's";
            EXPECT_GE(Container::FindItemInContainer(pack, offered), 0) << "the offered object is his";
            EXPECT_EQ(offered->transform().position(), glm::vec3(119.0f, 2.1f, 119.0f)) << "kept out of the level";
            EXPECT_FALSE(own.objectInSlot);
            // Give them back for the next round.
            mine.RemoveItemFromContainer(got);
            // Back into position 0, because the next round expects the ruby to be first on his
            // side.
            pack.AddItemToContainer(got, 0);
            pack.RemoveItemFromContainer(offered);
            // The traded object was parked outside the level, so it has to be returned to the
            // world before it can be offered again.
            GameWorldController::MoveToWorld(*offered);
        } else {
            refused = true;
            EXPECT_NE(pack.findItemOfType(ruby), nullptr) << "nothing changes hands";
            EXPECT_EQ(own.objectInSlot.get(), offered);
            // After a refusal the offered object still lies in the player's slot, unlike after a
            // deal, so that side needs clearing too.
            ConversationVM::ClearTradeSlots(true);
        }
        ConversationVM::ClearTradeSlots(false);
    }
    EXPECT_TRUE(accepted && refused) << "both answers come up";

    // A demand: accepted, his selected goods pass to the player; either way the offered objects come back.
    bool given = false;
    for (uint32_t seed = 1; seed < 40 && !given; ++seed) {
        ConversationVM::SetupToBarter(*talker);
        TradeSlot::At(false, 0)->Selected = true;
        TradeSlot& own = *TradeSlot::At(true, 0);
        own.objectInSlot = offered;
        own.Selected = true;
        engine::Random::InitState(seed);
        // A demand gives him nothing in return: the offered object goes back to the player
        // whatever he answers.
        Run(vm.DoDemand(talker, 1, 2));
        EXPECT_FALSE(own.objectInSlot) << "the offered object is returned";
        EXPECT_GE(Container::FindItemInContainer(mine, offered), 0);
        // Taken out of the container again so that the next seed starts with the same object in
        // the world.
        mine.RemoveItemFromContainer(offered);
        GameWorldController::MoveToWorld(*offered);
        given = vm.stack.result_register == 1;
        // Holds in both directions: the player has the ruby exactly when the demand was accepted.
        // This relies on the loop above having returned the ruby after each deal.
        EXPECT_EQ(given, mine.findItemOfType(ruby) != nullptr);
        ConversationVM::ClearTradeSlots(false);
    }
    EXPECT_TRUE(given);
}

TEST_F(SampleConversationFunctions, aFullContainerPutsTradedObjectsOnTheGroundAndATakenObjectNeverReplacesTheHand) {
    Container& pack = *talker->sceneObject().GetComponent<Container>();
    const auto floor = FloorObjects();
    ASSERT_GE(floor.size(), 3u);
    // Dropped goods appear at his launcher's position if he has one, otherwise at his own.
    const glm::vec3 feet = talker->NPC_Launcher ? talker->NPC_Launcher->transform().position()
                                                : talker->transform().position();
    Container& original = *GKCharacter::Instance->playerInventory->currentContainer;
    ObjectInteraction* ring = pack.findItemOfType(fixtures::sample::kGorrumGoods[1]);
    ASSERT_NE(ring, nullptr);

    // An occupied hand: the taken ruby goes into the container, the hand keeps its object.
    GKEBase::CurrentObjectInHand(floor[0]);
    EXPECT_EQ(ConversationVM::TakeFromNPCByItem(talker, fixtures::sample::kGorrumGoods[0]), 1);
    EXPECT_EQ(GKEBase::CurrentObjectInHand(), floor[0]);
    EXPECT_NE(original.findItemOfType(fixtures::sample::kGorrumGoods[0]), nullptr);

    // No room and a held object: the ring lands at his feet.
    FullPlayerContainer(*floor[1]);
    const int ringAt = Container::FindItemInContainer(pack, ring);
    ASSERT_GE(ringAt, 0);
    // 2 reports that the object went to the ground, where the call above gave 1 for one the player
    // received.
    EXPECT_EQ(ConversationVM::TakeItemFromNPCCOntainer(talker, GKCharacter::Instance->playerInventory->currentContainer.get(), ringAt), 2);
    EXPECT_EQ(GKEBase::CurrentObjectInHand(), floor[0]);
    EXPECT_EQ(ring->transform().position(), feet);
    EXPECT_LT(Container::FindItemInContainer(pack, ring), 0);

    // A bought object with no room lands at his feet, in the world.
    pack.AddItemToContainer(ring);
    ConversationVM::SetupToBarter(*talker);
    TradeSlot& theirs = *TradeSlot::At(false, 0);
    // The ruby has already gone to the player, so the ring is now the first of his goods and fills
    // slot 0.
    ASSERT_EQ(theirs.objectInSlot.get(), ring);
    theirs.Selected = true;
    ConversationVM::TakeFromNPC(talker, 0);
    EXPECT_EQ(ring->transform().position(), feet);
    EXPECT_EQ(ring->transform().parent(), &GameWorldController::DynamicObjectMarker()->transform());
    EXPECT_LT(Container::FindItemInContainer(pack, ring), 0);
    EXPECT_FALSE(theirs.objectInSlot);

    // Declining with no room: the offered object goes to the ground, his side empties.
    TradeSlot& own = *TradeSlot::At(true, 0);
    // Placed before the setup, which fills his side and leaves the player's slots as they are.
    own.objectInSlot = floor[2];
    ConversationVM::SetupToBarter(*talker);
    ConversationVM::DoDecline(talker);
    EXPECT_FALSE(own.objectInSlot);
    EXPECT_EQ(floor[2]->transform().position(), feet);
    EXPECT_FALSE(TradeSlot::At(false, 0)->objectInSlot);
    // Undoes FullPlayerContainer and empties the hand, both of which are shared player state.
    GKCharacter::Instance->playerInventory->currentContainer = &original;
    GKEBase::CurrentObjectInHand(nullptr);
}

TEST_F(SampleConversationFunctions, anOfferOfSixArgumentsAndAnIndexPastTheListAreLoggedAndChangeNothing) {
    testing_support::LogCapture log;
    Call("do_offer", {1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(log.Contains("uniplemented version of do_offer 6")) << log.Joined();
    // An index past the list gives 2, the same value as an object that could not be handed over.
    EXPECT_EQ(Call("take_id_from_npc", {2000}), 2);
    EXPECT_TRUE(log.Contains("Index out of range in take_id_from_npc"));
}

TEST_F(SampleConversationFunctions, readsTheSelectedPlayerSlotsAndGivesNamedObjectsToTheCreature) {
    ConversationVM& vm = *ConversationVM::instance;
    // No conversation runs before these calls, so the list that turns object names into indices
    // has to be built here.
    vm.BuildObjectList();
    const auto floor = FloorObjects();
    ASSERT_GE(floor.size(), 3u);
    ObjectInteraction& a = *floor[0];
    ObjectInteraction& b = *floor[1];
    TradeSlot& first = *TradeSlot::At(true, 0);
    TradeSlot& second = *TradeSlot::At(true, 2);
    first.objectInSlot = &a;
    first.Selected = true;
    second.objectInSlot = &b;
    second.Selected = true;
    TradeSlot::At(true, 1)->Selected = true; // selected but empty: not read
    const int ia = vm.FindObjectIndexInObjectList(a.sceneObject().name());
    const int ib = vm.FindObjectIndexInObjectList(b.sceneObject().name());
    // Index 0 means not found, so a valid index must be above it.
    ASSERT_GT(ia, 0);

    // Writes list indices from cell 100 and item ids from cell 110, and returns how many were
    // read. Slots 0 and 2 land in adjacent cells because the empty slot 1 leaves no gap.
    EXPECT_EQ(vm.ShowInv(100, 110), 2);
    EXPECT_EQ(vm.stack.at(100), ia);
    EXPECT_EQ(vm.stack.at(101), ib);
    EXPECT_EQ(vm.stack.at(110), a.item_id);
    EXPECT_EQ(vm.stack.at(111), b.item_id);
    const int same = a.item_id == b.item_id ? 2 : 1;
    // Returns the summed quantity, with the number of matching slots in cell 125 and the list
    // indices from cell 121. Two stacks of one item id holding 3 and 4 would give 7 and 2; with
    // different ids, only the first would count, giving 3 and 1.
    EXPECT_EQ(vm.FindBarterTotal(120, 121, 125, a.item_id), a.GetQty() + (same == 2 ? b.GetQty() : 0));
    EXPECT_EQ(vm.stack.at(125), same);
    EXPECT_EQ(vm.stack.at(121), ia);
    // Values from 1000 name a group of ids: an id of 176 gives 1000 + 11, which covers 176 to 191.
    EXPECT_EQ(ConversationVM::FindBarter(1000 + a.item_id / 16), ia) << "a category of sixteen item ids";

    // Given by index: out of its barter slot into his container; with his container full, to his feet and 0.
    Container& pack = *talker->sceneObject().GetComponent<Container>();
    // GiveToNPC takes the address of the first cell and a count, so the index is put in the cell
    // first.
    vm.stack.Set(130, ia);
    EXPECT_EQ(vm.GiveToNPC(talker, 130, 1), 1);
    EXPECT_GE(Container::FindItemInContainer(pack, &a), 0);
    EXPECT_FALSE(first.objectInSlot);
    EXPECT_EQ(vm.stack.at(130), a.ObjectIndex()) << "the cell gets its list index";
    // Fills every free slot with the same object; only the lack of room matters here. GetFreeSlot
    // turns negative once the container is full, which ends the loop.
    while (Container::GetFreeSlot(pack) >= 0) {
        pack.AddItemToContainer(floor[2]);
    }
    vm.stack.Set(131, ib);
    // 0 although the object left its slot: it reached the ground and not his container.
    EXPECT_EQ(vm.GiveToNPC(talker, 131, 1), 0);
    EXPECT_FALSE(second.objectInSlot);
    const glm::vec3 feet = talker->NPC_Launcher ? talker->NPC_Launcher->transform().position()
                                                : talker->transform().position();
    EXPECT_EQ(b.transform().position(), feet);
    EXPECT_EQ(vm.GiveToNPC(talker, 131, 0), 0) << "nothing handled";
    // The flag was set on an empty slot and would otherwise stay set on shared state.
    TradeSlot::At(true, 1)->Selected = false;
}

TEST_F(SampleConversationFunctions, aPointedStackIsGivenWholeOrSplitAndTheCellNamesTheSourceStack) {
    ConversationVM& vm = *ConversationVM::instance;
    vm.BuildObjectList();
    Container& pack = *talker->sceneObject().GetComponent<Container>();
    ObjectInteraction* arrows = nullptr;
    for (size_t i = 0; i < ConversationVM::ObjectMasterList.size() && !arrows; ++i) {
        ObjectInteraction* obj = ConversationVM::ObjectAt(static_cast<int>(i));
        // Both the item id and the quantity must match, as other stacks may share the id; a null
        // entry in the list is passed over.
        arrows = obj && obj->item_id == 18 && obj->GetQty() == 12 ? obj : nullptr;
    }
    ASSERT_NE(arrows, nullptr) << "the storeroom box's 12 arrows";
    const int index = vm.FindObjectIndexInObjectList(arrows->sceneObject().name());

    // Five of the twelve: he gets a new stack of five, the source keeps seven.
    vm.stack.Set(140, index);
    vm.GivePtrNPC(talker, 5, 140);
    EXPECT_EQ(arrows->GetQty(), 7);
    ObjectInteraction* given = pack.findItemOfType(18);
    ASSERT_NE(given, nullptr);
    EXPECT_NE(given, arrows);
    EXPECT_EQ(given->GetQty(), 5);
    // The index is looked up afresh by name after the split, and must name the stack that keeps
    // seven, not the new one of five.
    EXPECT_EQ(vm.stack.at(140), vm.FindObjectIndexInObjectList(arrows->sceneObject().name()));

    // -1: the whole stack.
    vm.GivePtrNPC(talker, -1, 140);
    // With -1 the source object itself moves into his container. It still counts seven, so it was
    // not merged with the five he already has.
    EXPECT_GE(Container::FindItemInContainer(pack, arrows), 0);
    EXPECT_EQ(arrows->GetQty(), 7);
}
