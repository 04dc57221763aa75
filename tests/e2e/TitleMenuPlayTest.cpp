// A player's way through the menus of the sample game, headless on an offscreen GL window and driven by clicks:
// the title menu, a new character made through every creation stage with a typed name, play on level 0, a save
// from the options menu, a return to the title and the restore of that save from its list. The title menu, the finished
// creation sheet and the options menu are left as pictures in the build folder.
#include "EngineTest.h"
#include "TestSupport.h"
#include "core/GameModel.h"
#include "fixtures/SampleGame.h"
#include "hud/ChargenButton.h"
#include "hud/GKHUD.h"
#include "hud/InteractionModeControl.h"
#include "hud/MainMenuHud.h"
#include "hud/OptionsMenuControl.h"
#include "player/Chargen.h"
#include "player/GKCharacter.h"
#include "player/SaveFolder.h"
#include "player/Skills.h"
#include "shell/InputManager.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"

#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Renderers.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRender.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>

using namespace Hollowmark;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 400;

class TitleMenuPlay : public EngineTest {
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

    // The game scene loaded as the shell loads it, standing at its title menu.
    void StartAtTitle() {
        Engine().LoadScene(GameScene::Index);
        Frames(3);
        Game::InputManager::SetCurrentInputType(Game::InputManager::InputType::KeyboardMouse);
        Frames(1);
        ASSERT_NE(GameWorldController::instance, nullptr);
        // The start-up stills play out over the title screen.
        Frames(60);
        ASSERT_TRUE(GameWorldController::instance->AtMainMenu);
        menu = MainMenuHud::instance;
        ASSERT_NE(menu, nullptr);
    }

    // A primary click on the middle of an object's rectangle, routed by the event system as a player's is.
    void Click(engine::SceneObject& object) {
        engine::ui::Canvas::UpdateAll(kWidth, kHeight);
        const glm::vec2 p = object.GetComponent<engine::ui::RectTransform>()->screenRect().center();
        auto& events = *engine::ui::EventSystem::current();
        events.SetPointer(p);
        Frames(1, 0.02f);
        events.SetPointer(p, {true, false, false});
        Frames(1, 0.02f);
        events.SetPointer(p);
        Frames(1, 0.02f);
    }
    void Click(const engine::Ref<engine::SceneObject>& object) {
        ASSERT_TRUE(object);
        Click(*object);
    }
    // The creation button of the current stage that gives answer `value`.
    void Answer(int value) {
        for (engine::Transform* child : menu->CharGen->transform().children()) {
            engine::SceneObject& o = child->sceneObject();
            auto* button = o.GetComponent<ChargenButton>();
            if (!o.pendingDestroy() && o.activeSelf() && button && button->Value == value) {
                Click(o);
                return;
            }
        }
        FAIL() << "no button " << value << " at stage " << menu->chargenStage;
    }
    void Key(int code) {
        engine::InputSystem::Queue(engine::InputEvent::Key(code, true));
        Frames(1, 0.02f);
        engine::InputSystem::Queue(engine::InputEvent::Key(code, false));
        Frames(1, 0.02f);
    }

    // The frame as the player sees it, kept as a picture in the build folder.
    void Picture(const std::string& name) {
        engine::ui::Canvas::UpdateAll(kWidth, kHeight);
        engine::RenderScene(*gl.device);
        engine::ui::RenderUi(*gl.device);
        std::vector<engine::Color32> pixels = gl.device->ReadPixels(0, 0, kWidth, kHeight);
        const std::string path = std::string(HM_TEST_OUTPUT_DIR) + "/" + name + ".png";
        EXPECT_TRUE(testing_support::KeepOpaquePicture(pixels, kWidth, kHeight, path)) << path;
    }

    testing_support::TempDir dir;
    testing_support::OffscreenGl gl;
    MainMenuHud* menu = nullptr;
    int savedWidth = engine::Screen::width;
    int savedHeight = engine::Screen::height;
};

} // namespace

TEST_F(TitleMenuPlay, aNewCharacterMadeByClicksIsSavedFromTheOptionsMenuAndRestoredFromTheTitle) {
    StartAtTitle();
    Picture("title_menu");
    const auto* title = menu->OpScr->GetComponent<engine::ui::Image>();
    ASSERT_TRUE(title->texture());
    EXPECT_EQ(title->texture()->width(), 320) << "the title picture";

    Click(menu->CreateCharacterButton);
    ASSERT_EQ(menu->MenuMode, 1);
    Answer(0); // male
    Answer(1); // right-handed
    Answer(0); // fighter
    ASSERT_EQ(menu->chargenStage, Chargen::STAGE_SKILLS_3) << "attack and defense are taken without asking";
    Answer(1); // defense again
    Answer(1); // sword
    Answer(2); // search
    ASSERT_EQ(menu->chargenStage, Chargen::STAGE_PORTRAIT);
    Answer(2);
    Answer(1); // standard
    ASSERT_EQ(menu->chargenStage, Chargen::STAGE_NAME);
    ASSERT_TRUE(menu->EnterCharName->isFocused()) << "the name field has the keyboard";
    menu->EnterCharName->OnTextInput("Ama");
    menu->EnterCharName->OnKey(engine::ui::UiKey::Return);
    Frames(1, 0.02f);
    ASSERT_EQ(menu->chargenStage, Chargen::STAGE_CONFIRM);
    EXPECT_EQ(menu->CharName->text(), "Ama");
    Picture("character_creation_sheet");

    GKCharacter& player = *GKCharacter::Instance;
    Answer(0); // yes
    GameWorldController& world = *GameWorldController::instance;
    ASSERT_FALSE(world.AtMainMenu);
    ASSERT_EQ(world.LevelNo, 0);
    EXPECT_EQ(player.CharName, "Ama");
    EXPECT_EQ(player.CharClass, 0);
    EXPECT_EQ(player.Body, 2);
    EXPECT_EQ(world.difficulty, 1);
    EXPECT_GT(player.PlayerSkills->Sword, 0);
    EXPECT_LT(glm::distance(player.transform().position(), world.StartPos), 0.5f);
    EXPECT_FALSE(menu->sceneObject().activeSelf());

    // A few steps forward, then Escape: the options menu, with game time stopped.
    Frames(10, 0.02f);
    engine::InputSystem::Queue(engine::InputEvent::Key('w', true));
    Frames(25, 0.02f);
    engine::InputSystem::Queue(engine::InputEvent::Key('w', false));
    Frames(10, 0.02f);
    EXPECT_GT(glm::distance(player.transform().position(), world.StartPos), 0.3f) << "the player walked";
    Key(engine::KeyCode::Escape);
    auto* options = GKHUD::instance->InteractionControlGK1->OptionsMenu->GetComponent<OptionsMenuControl>();
    ASSERT_TRUE(options && options->sceneObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    Picture("options_menu");

    // Save game, slot 1, a typed name.
    const glm::vec3 saved = player.transform().position();
    Click(options->SaveMenu);
    ASSERT_TRUE(options->SaveSlotsScrollView->activeSelf());
    const auto& slots = options->SaveSlotsContent->transform().children();
    ASSERT_EQ(slots.size(), 4u) << "one button per slot";
    Click(slots[0]->sceneObject());
    Frames(1, 0.02f);
    engine::ui::InputField& prompt = *GKHUD::instance->InputControl;
    ASSERT_TRUE(prompt.sceneObject().activeSelf()) << "the save-name prompt";
    prompt.text("");
    prompt.ActivateInputField();
    prompt.OnTextInput("Before the door");
    prompt.OnKey(engine::ui::UiKey::Return);
    Frames(1, 0.02f);
    EXPECT_FALSE(options->sceneObject().activeSelf()) << "saving returns to the game";
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(SaveFolder::ReadDesc(1), "Before the door");

    // Walk on, then quit to the title: the game scene starts again.
    engine::InputSystem::Queue(engine::InputEvent::Key('w', true));
    Frames(25, 0.02f);
    engine::InputSystem::Queue(engine::InputEvent::Key('w', false));
    Frames(5, 0.02f);
    EXPECT_GT(glm::distance(GKCharacter::Instance->transform().position(), saved), 0.3f);
    StartAtTitle();

    // Journey Onward lists the save; its button restores it.
    Click(menu->JourneyOnButton);
    ASSERT_EQ(menu->MenuMode, 2);
    engine::SceneObject& first = menu->SavesContent->transform().children()[0]->sceneObject();
    ASSERT_TRUE(first.activeSelf());
    Click(first);
    GameWorldController& restored = *GameWorldController::instance;
    ASSERT_FALSE(restored.AtMainMenu);
    EXPECT_EQ(restored.LevelNo, 0);
    GKCharacter& again = *GKCharacter::Instance;
    EXPECT_EQ(again.CharName, "Ama");
    EXPECT_EQ(again.CharClass, 0);
    EXPECT_LT(glm::distance(again.transform().position(), saved), 0.25f) << "the player stands where saved";
    EXPECT_FALSE(MainMenuHud::instance->sceneObject().activeSelf());
}
