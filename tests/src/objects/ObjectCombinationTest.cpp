/*
 * Uses one object on another and checks the combination recipes of the different games. The
 * fixture makes the held and the lying object with a behaviour that counts its uses, so a test can
 * tell whether a use ended in a recipe or went on to the behaviour. A successful recipe puts a new
 * object in hand, takes one unit of the inputs it consumes and switches to pickup mode. Without a
 * recipe, or without a free slot for the result, both inputs must stay as they were.
 */
#include "ObjectTestSupport.h"

#include "player/Character.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

using namespace Hollowmark;

namespace {

// Notes that its use ran.
class UseRecorder : public object_base {
public:
    int uses = 0;
    bool use() override {
        ++uses;
        // Returns false, so when Use() returns true in the recipe test the answer has come from
        // the combination and not from here.
        return false;
    }
};

class ObjectCombinationTest : public objects_test::ObjectTest {
protected:
    // An object of that id (a stack of `quantity` when above 0) with a behaviour that notes its use: held in
    // hand, or lying in the world.
    ObjectInteraction& Held(int item_id, int quantity = 0) { return Object(item_id, quantity, inventoryMarker); }
    ObjectInteraction& Lying(int item_id, int quantity = 0) { return Object(item_id, quantity, nullptr); }

    ObjectInteraction& Object(int item_id, int quantity, engine::SceneObject* parent) {
        ObjectLoaderInfo& rec = Record(next_++, item_id);
        // Different from the 40 expected of a combined object, which shows that the result does
        // not inherit the quality of its inputs.
        rec.quality = 20;
        // With the quantity flag set, link holds the number of units. For a quantity of 0 both
        // fields are left alone and the object counts as a single one.
        if (quantity > 0) {
            rec.is_quant = 1;
            rec.link = quantity;
        }
        return Make<UseRecorder>(rec.index, parent);
    }

    // The scene object is still there (destruction is deferred to the end of the frame).
    static bool Gone(ObjectInteraction& obj) { return obj.sceneObject().pendingDestroy(); }

    int next_ = 300;
};

} // namespace

TEST_F(ObjectCombinationTest, recipesMakeTheirResultInHandAndUseUpTheInputsTheirColumnsSay) {
    struct Case {
        const char* what;
        std::string game;
        int held, heldQty, used, usedQty;
        int result;
        int heldLeft, usedLeft; // units left of each: -1 gone
    };
    // Rows come in both directions for some pairs: torch on corn and corn on torch give the same
    // 183, the corn drops from 3 to 2 and the torch stays. Thread on thread uses two stacks of the
    // same id, each losing one of its 2 units. A single object that is kept counts as 1.
    const std::vector<Case> cases{
        {"GK1 Love on Truth", GKEBase::GAME_GK1, 226, 0, 225, 0, 230, -1, -1},
        {"GK1 Truth on Love", GKEBase::GAME_GK1, 225, 0, 226, 0, 230, -1, -1},
        {"GK0 two-part key on Courage", GKEBase::GAME_GKDEMO, 230, 0, 227, 0, 231, -1, -1},
        {"GK1 torch on three ears of corn", GKEBase::GAME_GK1, 149, 0, 180, 3, 183, 1, 2},
        {"GK1 corn on the torch", GKEBase::GAME_GK1, 180, 3, 149, 0, 183, 2, 1},
        {"GK1 pole on strong thread", GKEBase::GAME_GK1, 216, 0, 284, 0, 299, -1, -1},
        {"GK2 water on a wafer", GKEBase::GAME_GK2, 188, 0, 191, 0, 187, -1, -1},
        {"GK2 thread on thread", GKEBase::GAME_GK2, 300, 2, 300, 2, 146, 1, 1},
        {"GK2 torch on a honeycomb", GKEBase::GAME_GK2, 149, 0, 186, 0, 210, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GKEBase::_RES = c.game;
        // Has to be set again for every case, because a successful combination leaves the mode at
        // pickup.
        Character::InteractionMode = Character::InteractionModeUse;
        ObjectInteraction& held = Held(c.held, c.heldQty);
        ObjectInteraction& used = Lying(c.used, c.usedQty);
        inventory->ObjectInHand(&held);

        EXPECT_TRUE(used.Use());
        ObjectInteraction* made = inventory->ObjectInHand();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->item_id, c.result);
        EXPECT_EQ(made->quality, 40);
        EXPECT_EQ(made->isquant, 0) << "a new single object, never merged into a stack";
        EXPECT_TRUE(made->PickedUp());
        ASSERT_NE(made->objectloaderinfo, nullptr);
        EXPECT_GE(made->objectloaderinfo->index, 256) << "a static slot";
        EXPECT_EQ(Character::InteractionMode, Character::InteractionModePickup);
        for (const auto& [obj, left] : {std::pair{&held, c.heldLeft}, std::pair{&used, c.usedLeft}}) {
            if (left < 0) {
                EXPECT_TRUE(Gone(*obj));
            } else {
                EXPECT_FALSE(Gone(*obj));
                EXPECT_EQ(obj->GetQty(), left);
            }
        }
        // The recorder can be read even on a used-up object, since no frame has run since it was
        // marked for destruction.
        EXPECT_EQ(used.sceneObject().GetComponent<UseRecorder>()->uses, 0) << "the behaviour's use is not reached";
        // The result is taken out of the hand before the next case puts its own object there; the
        // frame then carries out the pending destruction.
        inventory->ObjectInHand(nullptr);
        Frames(1);
    }
}

TEST_F(ObjectCombinationTest, withoutARecipeTheUseGoesToTheBehaviourAndNothingIsMade) {
    // Three ways to have no recipe: a pair that does not belong together, a pair that makes 230 in
    // GK1 but is tried in GK2, and torch with corn, which works in GK1, in a game without that
    // recipe.
    for (const auto& [game, held, used] : {std::tuple{GKEBase::GAME_GK1, 225, 149}, // a key on a torch
                                           std::tuple{GKEBase::GAME_GK2, 225, 226}, // GK1's keys in GK2
                                           std::tuple{GKEBase::GAME_VOLTAN, 149, 180}}) {
        SCOPED_TRACE(game);
        GKEBase::_RES = game;
        ObjectInteraction& hand = Held(held);
        ObjectInteraction& target = Lying(used);
        inventory->ObjectInHand(&hand);
        // Called directly first to see the null result; the Use() after it must then fall through
        // to the behaviour.
        EXPECT_EQ(ObjectInteraction::CombineObject(target, hand), nullptr);
        target.Use();
        EXPECT_EQ(target.sceneObject().GetComponent<UseRecorder>()->uses, 1);
        EXPECT_FALSE(Gone(hand));
        EXPECT_FALSE(Gone(target));
    }
}

TEST_F(ObjectCombinationTest, aFullListMakesNothingAndKeepsBothInputs) {
    GKEBase::_RES = GKEBase::GAME_GK1;
    ObjectInteraction& truth = Lying(225);
    ObjectInteraction& love = Held(226);
    // Static slots start at 256. With all of them in use there is no room for the result, and the
    // inputs must not be given up to make some: the search for a slot has to succeed before either
    // is consumed.
    for (size_t i = 256; i < records.size(); ++i) {
        records[i].InUseFlag = 1;
    }
    inventory->ObjectInHand(&love);
    EXPECT_EQ(ObjectInteraction::CombineObject(truth, love), nullptr);
    EXPECT_FALSE(Gone(truth));
    EXPECT_FALSE(Gone(love));
    EXPECT_EQ(inventory->ObjectInHand(), &love);
    // The slot must not have been released either, as the object that it describes still exists.
    EXPECT_EQ(records[truth.objectloaderinfo->index].InUseFlag, 1);
}
