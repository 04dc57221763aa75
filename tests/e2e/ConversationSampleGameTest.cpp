// A talk with the sample game's friendly mountainman, headless on an offscreen GL window and driven only by the
// mouse and the keyboard: Quick start from the title menu, the talk mode button, a click on the creature in the
// view, an answer clicked in the menu, a word typed, an answer key, and the end of the talk. The conversation
// panel is left as a picture in the build folder.
#include "EngineTest.h"
#include "TestSupport.h"
#include "conversation/ConversationVM.h"
#include "core/GameModel.h"
#include "creatures/NPC.h"
#include "fixtures/SampleConversations.h"
#include "fixtures/SampleGame.h"
#include "hud/ConversationButton.h"
#include "hud/GKHUD.h"
#include "hud/InteractionModeControl.h"
#include "hud/ScrollController.h"
#include "objects/ObjectInteraction.h"
#include "player/Character.h"
#include "player/GKCharacter.h"
#include "shell/InputManager.h"
#include "world/GameClock.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"
#include "world/Quest.h"

#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiRender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

using namespace Hollowmark;
namespace sample = fixtures::sample;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 400;
constexpr float kFrame = 1.0f / 60.0f;

class InPlayConversation : public EngineTest {
protected:
    void SetUp() override {
        gl = testing_support::OpenOffscreenGl(kWidth, kHeight);
        ASSERT_TRUE(gl) << testing_support::kNoOffscreenGl;
        engine::Screen::width = kWidth;
        engine::Screen::height = kHeight;
        fixtures::WriteSampleGame(dir.Path());
        GameModel::CurrentModel().BasePath = dir.Path();
        Engine().RegisterScene(GameScene::Index, GameScene::Build);
    }
    void TearDown() override {
        gl.Close();
        engine::Screen::width = savedWidth;
        engine::Screen::height = savedHeight;
    }

    void MoveTo(glm::vec2 at) {
        engine::InputSystem::Queue(engine::InputEvent::MouseMove(at, {0, 0}));
        Frames(1, kFrame);
    }
    void ClickAt(glm::vec2 at) {
        MoveTo(at);
        engine::InputSystem::Queue(engine::InputEvent::MouseButton(0, true, at));
        Frames(1, kFrame);
        engine::InputSystem::Queue(engine::InputEvent::MouseButton(0, false, at));
        Frames(1, kFrame);
    }
    glm::vec2 Centre(const engine::SceneObject& object) {
        engine::ui::Canvas::UpdateAll(kWidth, kHeight);
        return object.GetComponent<engine::ui::RectTransform>()->screenRect().center();
    }
    void Click(const engine::Ref<engine::SceneObject>& object) {
        ASSERT_TRUE(object);
        ClickAt(Centre(*object));
    }
    void Key(int code) {
        engine::InputSystem::Queue(engine::InputEvent::Key(code, true));
        Frames(1, kFrame);
        engine::InputSystem::Queue(engine::InputEvent::Key(code, false));
        Frames(1, kFrame);
    }
    template <typename Pred> bool Until(Pred done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) {
            Frames(1, kFrame);
        }
        return done();
    }
    std::string Spoken() const { return GKHUD::instance->Conversation_tl->output(); }
    void Picture(const std::string& name) {
        engine::ui::Canvas::UpdateAll(kWidth, kHeight);
        engine::RenderScene(*gl.device);
        engine::ui::RenderUi(*gl.device);
        std::vector<engine::Color32> pixels = gl.device->ReadPixels(0, 0, kWidth, kHeight);
        const std::string path = std::string(HM_TEST_OUTPUT_DIR) + "/" + name + ".png";
        EXPECT_TRUE(testing_support::KeepOpaquePicture(pixels, kWidth, kHeight, path)) << path;
    }
    NPC* Gorrum() const {
        for (engine::Transform* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
            NPC* npc = child->sceneObject().GetComponent<NPC>();
            if (npc && npc->npc_whoami() == sample::kGorrumWhoami) {
                return npc;
            }
        }
        return nullptr;
    }

    testing_support::TempDir dir;
    testing_support::OffscreenGl gl;
    int savedWidth = engine::Screen::width;
    int savedHeight = engine::Screen::height;
};

} // namespace

TEST_F(InPlayConversation, talksWithTheMountainmanPicksAnAnswerTypesTheWordAndSetsTheQuest) {
    Engine().LoadScene(GameScene::Index);
    Frames(3);
    engine::ui::EventSystem::inputFeed = engine::ui::FeedFromInput;
    Game::InputManager::SetCurrentInputType(Game::InputManager::InputType::KeyboardMouse);
    Frames(1);
    GKHUD* hud = GKHUD::instance;
    ASSERT_TRUE(hud && GameWorldController::instance->AtMainMenu);
    Click(hud->SpeedStartButton);
    ASSERT_TRUE(Until([] { return !GameWorldController::instance->AtMainMenu && GKEBase::CurrentObjectList(); }));
    Frames(5, kFrame);

    // Stand before Gorrum, facing him, with the pointer free.
    NPC* gorrum = Gorrum();
    ASSERT_NE(gorrum, nullptr) << "the mountainman of level 0";
    GKCharacter* player = GKCharacter::Instance;
    const glm::vec3 at = gorrum->transform().position();
    const glm::vec3 body = player->transform().position();
    player->transform().position({at.x, body.y - 2 * 1.2f * 0.0f + (at.y - body.y) + 0.5f, at.z - 2.4f});
    player->transform().eulerAngles({0.0f, 0.0f, 0.0f});
    Frames(3, kFrame);
    if (player->MouseLookEnabled) {
        Key('e');
    }
    ASSERT_FALSE(player->MouseLookEnabled);
    const int secondBefore = GameClock::second();
    const int minuteBefore = GameClock::game_min();

    // The talk button, then a click on him in the view.
    Click(&hud->InteractionControlGK1->ControlItems[Character::InteractionModeTalk]->sceneObject());
    ASSERT_EQ(Character::InteractionMode, Character::InteractionModeTalk);
    const glm::vec3 p = engine::Camera::main()->WorldToScreenPoint(gorrum->GetImpactPoint());
    ClickAt({p.x, p.y});
    ASSERT_TRUE(ConversationVM::InConversation)
        << "the click on the creature starts the talk; at " << p.x << "," << p.y << " cam " << engine::Camera::main()->transform().position().y << " npc " << at.y << " the scroll says "
        << hud->MessageScroll->output() << "; hovered "
        << (engine::ui::EventSystem::current()->hoveredObject() ? engine::ui::EventSystem::current()->hoveredObject()->name() : "nothing");
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_EQ(Character::InteractionMode, Character::InteractionModeInConversation);

    // The greeting, then the menu.
    ASSERT_TRUE(Until([] { return ConversationVM::WaitingForInput; }));
    EXPECT_NE(Spoken().find("Hail, stranger."), std::string::npos) << Spoken();
    EXPECT_EQ(hud->ConversationOptions[0]->GetComponent<ConversationButton>()->text(), "1.Who art thou?");
    EXPECT_EQ(hud->ConversationOptions[2]->GetComponent<ConversationButton>()->text(), "3.Farewell.");
    EXPECT_EQ(hud->NPCName->text(), "Gorrum");
    Picture("conversation_menu");

    // Answer 1 by a click: he asks for the word, and the typed word sets the quest.
    Click(hud->ConversationOptions[0]);
    ASSERT_TRUE(Until([] { return ConversationVM::WaitingForTyping; })) << Spoken();
    EXPECT_NE(Spoken().find("word of passage"), std::string::npos) << Spoken();
    engine::InputSystem::Queue(engine::InputEvent::Text(sample::kPassageWord));
    Frames(2, kFrame);
    Key(engine::KeyCode::Return);
    ASSERT_TRUE(Until([] { return ConversationVM::WaitingForInput; })) << Spoken();
    EXPECT_NE(Spoken().find("Aye, that is the word."), std::string::npos) << Spoken();
    EXPECT_EQ(Quest::instance->QuestVariables[sample::kPassageQuest], 1);
    Picture("conversation_word_given");

    // Game time stood still all along.
    EXPECT_EQ(GameClock::second(), secondBefore);
    EXPECT_EQ(GameClock::game_min(), minuteBefore);

    // Answer 3 by its key: the farewell names the player, and the talk ends.
    Key('3');
    ASSERT_TRUE(Until([] { return !ConversationVM::InConversation; })) << Spoken();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(Character::InteractionMode, Character::InteractionModeTalk);
    EXPECT_EQ(gorrum->npc_talkedto(), 1);
    const auto& globals = GameWorldController::instance->bGlobals;
    const auto record = std::find_if(globals.begin(), globals.end(),
                                     [](const bablGlobal& g) { return g.ConversationNo == sample::kGorrumWhoami; });
    ASSERT_NE(record, globals.end());
    EXPECT_EQ(record->Globals[0], 1) << "he remembers the word was given";

    // The listing of the conversation is in the game folder.
    std::ifstream listing(dir.Path() + "conversation_debug.txt");
    std::stringstream text;
    text << listing.rdbuf();
    EXPECT_EQ(text.str().rfind("String Block = 3585\n", 0), 0u) << text.str();
}
