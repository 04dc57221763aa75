// A talk with the sample game's friendly mountainman, played as a player plays it: a created character, the talk
// mode button, a click on the creature in the view, an answer clicked in the menu, a word typed, an answer key,
// and the end of the talk. The conversation panel is left as pictures in the build folder.
#include "InPlay.h"

#include "conversation/ConversationVM.h"
#include "core/GameModel.h"
#include "creatures/NPC.h"
#include "fixtures/SampleConversations.h"
#include "hud/ConversationButton.h"
#include "hud/GKHUD.h"
#include "hud/ScrollController.h"
#include "hud/TradeSlot.h"
#include "objects/ObjectInteraction.h"
#include "player/Container.h"
#include "player/PlayerInventory.h"
#include "player/Character.h"
#include "player/GKCharacter.h"
#include "world/GameClock.h"
#include "world/GameWorldController.h"
#include "world/Quest.h"

#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

class InPlayConversation : public InPlay {
protected:
    template <typename Pred> bool Until(Pred done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) {
            Step();
        }
        return done();
    }
    static std::string Spoken() { return GKHUD::instance->Conversation_tl->output(); }
    static std::string Answer(int k) {
        return GKHUD::instance->ConversationOptions[static_cast<size_t>(k)]->GetComponent<ConversationButton>()->text();
    }
    // The player stands 2.4 m before the creature, facing it, with the pointer free.
    void FaceGorrum(NPC& gorrum) {
        GKCharacter& player = *GKCharacter::Instance;
        const glm::vec3 at = gorrum.transform().position();
        player.transform().position({at.x, at.y + 0.5f, at.z - 2.4f});
        player.transform().eulerAngles({0.0f, 0.0f, 0.0f});
        Step(3);
    }
    static ObjectInteraction* OnTheFloor(int itemId) {
        for (engine::Transform* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
            auto* obj = child->sceneObject().GetComponent<ObjectInteraction>();
            if (obj && obj->item_id == itemId) {
                return obj;
            }
        }
        return nullptr;
    }
    static NPC* Gorrum() {
        for (engine::Transform* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
            NPC* npc = child->sceneObject().GetComponent<NPC>();
            if (npc && npc->npc_whoami() == sample::kGorrumWhoami) {
                return npc;
            }
        }
        return nullptr;
    }
};

} // namespace

TEST_F(InPlayConversation, talksWithTheMountainmanPicksAnAnswerTypesTheWordAndSetsTheQuest) {
    CreateCharacter("Ama");
    // Stand before Gorrum in his den, facing him (the portcullis on the way stays down until the lever works).
    NPC* gorrum = Gorrum();
    ASSERT_NE(gorrum, nullptr) << "the mountainman of level 0";
    GKCharacter& player = *GKCharacter::Instance;
    const glm::vec3 at = gorrum->transform().position();
    player.transform().position({at.x, at.y + 0.5f, at.z - 2.4f});
    player.transform().eulerAngles({0.0f, 0.0f, 0.0f});
    Step(3);
    Key('e');
    ASSERT_FALSE(player.MouseLookEnabled) << "the pointer is free";
    const int secondBefore = GameClock::second();
    const int minuteBefore = GameClock::game_min();

    // The talk button, then a click on him in the view.
    Click("InteractionControlGK1/Mode_1");
    ASSERT_EQ(Character::InteractionMode, Character::InteractionModeTalk);
    ClickAt(ScreenPointOf(gorrum->GetImpactPoint()));
    ASSERT_TRUE(ConversationVM::InConversation) << "the click on the creature starts the talk";
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_EQ(Character::InteractionMode, Character::InteractionModeInConversation);
    EXPECT_TRUE(Shown("ConversationPanel"));

    // The greeting, then the menu.
    ASSERT_TRUE(Until([] { return ConversationVM::WaitingForInput; }));
    EXPECT_NE(Spoken().find("Hail, stranger."), std::string::npos) << Spoken();
    EXPECT_EQ(Answer(0), "1.Who art thou?");
    EXPECT_EQ(Answer(2), "3.Let us trade.");
    EXPECT_EQ(Answer(3), "4.Farewell.");
    EXPECT_FALSE(Shown("ConversationButtonParent/ConversationOption_4"));
    EXPECT_EQ(GKHUD::instance->NPCName->text(), "Gorrum");
    EXPECT_EQ(GKHUD::instance->PCName->text(), "Ama");
    EXPECT_TRUE(Picture("conversation_menu"));

    // Answer 1 by a click: he asks for the word, and the typed word sets the quest.
    Click("ConversationButtonParent/ConversationOption_0");
    ASSERT_TRUE(Until([] { return ConversationVM::WaitingForTyping; })) << Spoken();
    EXPECT_NE(Spoken().find("word of passage"), std::string::npos) << Spoken();
    EXPECT_TRUE(Shown("InputControl"));
    Type(sample::kPassageWord);
    EXPECT_EQ(Answer(0), std::string(">") + sample::kPassageWord);
    Key(engine::KeyCode::Return);
    ASSERT_TRUE(Until([] { return ConversationVM::WaitingForInput; })) << Spoken();
    EXPECT_NE(Spoken().find("Aye, that is the word."), std::string::npos) << Spoken();
    EXPECT_EQ(Quest::instance->QuestVariables[sample::kPassageQuest], 1);
    EXPECT_TRUE(Picture("conversation_word_given"));
    EXPECT_EQ(GameClock::second(), secondBefore) << "game time stands still";
    EXPECT_EQ(GameClock::game_min(), minuteBefore);

    // Answer 4 by its key: the farewell names the player, and the talk ends.
    Key('4');
    ASSERT_TRUE(Until([] { return Spoken().find("Fare thee well, Ama.") != std::string::npos; })) << Spoken();
    ASSERT_TRUE(Until([] { return !ConversationVM::InConversation; }));
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(Character::InteractionMode, Character::InteractionModeTalk);
    EXPECT_FALSE(Shown("ConversationPanel"));
    EXPECT_EQ(gorrum->npc_talkedto(), 1);
    const auto& globals = GameWorldController::instance->bGlobals;
    const auto record = std::find_if(globals.begin(), globals.end(),
                                     [](const bablGlobal& g) { return g.ConversationNo == sample::kGorrumWhoami; });
    ASSERT_NE(record, globals.end());
    EXPECT_EQ(record->Globals[0], 1) << "he remembers that the word was given";

    // The listing of the conversation is in the game folder.
    const auto listing = engine::files::ReadAllText(GameModel::CurrentModel().BasePath + "conversation_debug.txt");
    ASSERT_TRUE(listing);
    EXPECT_EQ(listing->rfind("String Block = 3585\n", 0), 0u) << *listing;
}

TEST_F(InPlayConversation, bartersTheLongswordForTheMountainmansRubyThroughTheBarterSlots) {
    constexpr int kLongsword = 5;
    const int ruby = sample::kGorrumGoods[0];
    QuickStart();
    GKCharacter& player = *GKCharacter::Instance;
    PlayerInventory& inventory = *player.playerInventory;

    // The start room's longsword: walk up to it and look towards it until it lies well inside the view.
    ObjectInteraction* sword = OnTheFloor(kLongsword);
    ASSERT_NE(sword, nullptr);
    const glm::vec3 swordAt = sword->transform().position() + glm::vec3(0.0f, 0.08f, 0.0f); // its box's middle
    HoldKey('w', 12);
    const engine::Rect view = RectOf("MainWindow");
    const glm::vec2 middle{view.x + view.width / 2, view.y + view.height / 2};
    for (int i = 0; i < 60; ++i) {
        const glm::vec2 at = ScreenPointOf(swordAt);
        if (std::abs(at.x - middle.x) < view.width * 0.15f && std::abs(at.y - middle.y) < view.height * 0.15f) {
            break;
        }
        MoveMouseBy({std::abs(at.x - middle.x) < view.width * 0.15f ? 0.0f : at.x > middle.x ? 6.0f : -6.0f,
                     std::abs(at.y - middle.y) < view.height * 0.15f ? 0.0f : at.y > middle.y ? 4.0f : -4.0f});
    }
    Key('e');
    ASSERT_FALSE(player.MouseLookEnabled) << "the pointer is free";
    Click("InteractionControlGK1/Mode_2");
    // With the context interaction of the settings on, a right click picks up what a left click would use.
    ClickAt(ScreenPointOf(swordAt), 1);
    ASSERT_EQ(inventory.ObjectInHand(), sword);
    Step(55); // the view's click cool-down
    Click("BackPack_Slot_0");
    ASSERT_EQ(inventory.playerContainer->GetItemAt(0), sword);

    // Talk to Gorrum and ask to trade: his goods fill his side of the barter slots.
    NPC* gorrum = Gorrum();
    ASSERT_NE(gorrum, nullptr);
    Container* pack = gorrum->sceneObject().GetComponent<Container>();
    ASSERT_NE(pack, nullptr);
    ASSERT_NE(pack->findItemOfType(ruby), nullptr) << "he carries a ruby";
    FaceGorrum(*gorrum);
    Click("InteractionControlGK1/Mode_1");
    ClickAt(ScreenPointOf(gorrum->GetImpactPoint()));
    ASSERT_TRUE(ConversationVM::InConversation);
    ASSERT_TRUE(Until([] { return ConversationVM::WaitingForInput; }));
    Key('3');
    ASSERT_TRUE(Until([] { return ConversationVM::WaitingForInput; })) << Spoken();
    EXPECT_EQ(Answer(0), "1.Take my offer.");
    TradeSlot* theirs = TradeSlot::At(false, 0);
    TradeSlot* mine = TradeSlot::At(true, 0);
    ASSERT_TRUE(theirs && mine);
    ASSERT_TRUE(theirs->objectInSlot);
    EXPECT_EQ(theirs->objectInSlot->item_id, ruby);
    ASSERT_TRUE(TradeSlot::At(false, 1)->objectInSlot);
    EXPECT_EQ(TradeSlot::At(false, 1)->objectInSlot->item_id, sample::kGorrumGoods[1]);
    EXPECT_FALSE(Shown("NpcTrade_4")) << "four slots a side in GK1";

    // The sword from the backpack into the own slot (which selects it), and a click selects his ruby.
    Click("BackPack_Slot_0");
    ASSERT_EQ(inventory.ObjectInHand(), sword);
    Click("PlayerTrade_0");
    EXPECT_EQ(inventory.ObjectInHand(), nullptr);
    EXPECT_EQ(mine->objectInSlot.get(), sword);
    EXPECT_TRUE(mine->isSelected());
    Click("NpcTrade_0");
    EXPECT_TRUE(theirs->isSelected());
    Step(2);
    EXPECT_TRUE(Picture("barter_slots"));

    // He may refuse; the offer is made again until he takes it.
    bool traded = false;
    for (int tries = 0; tries < 30 && !traded; ++tries) {
        Key('1');
        ASSERT_TRUE(Until([] { return ConversationVM::WaitingForInput; })) << Spoken();
        traded = Answer(0) == "1.Who art thou?";
    }
    ASSERT_TRUE(traded) << Spoken();
    EXPECT_NE(Spoken().find("A fair trade. Done."), std::string::npos) << Spoken();
    EXPECT_FALSE(mine->objectInSlot) << "the slots are emptied";
    EXPECT_FALSE(theirs->objectInSlot);
    EXPECT_EQ(pack->findItemOfType(ruby), nullptr);
    EXPECT_GE(Container::FindItemInContainer(*pack, sword), 0) << "the sword is his";
    ObjectInteraction* got = inventory.playerContainer->findItemOfType(ruby);
    ASSERT_NE(got, nullptr) << "the ruby is the player's";
    EXPECT_EQ(got->transform().parent(), &GameWorldController::instance->InventoryMarker->transform());
    Step(2);
    EXPECT_TRUE(Picture("barter_done"));

    Key('4');
    ASSERT_TRUE(Until([] { return !ConversationVM::InConversation; }));
    EXPECT_NE(inventory.playerContainer->findItemOfType(ruby), nullptr) << "kept after the talk";
}
