/*
 * Drives the options menu of the HUD in a running game scene and checks what its button codes, the
 * Escape key and the save-slot buttons change. The fixture starts play and opens the menu through
 * the interaction mode, so a test body begins on the main page. From there the tests send codes to
 * ButtonClickOptionsMenu and read back which elements are active, along with the static state the
 * menu shares with the game: the music and sound switches, the time scale and the interaction
 * mode. Restoring is watched through a subclass that notes slot numbers instead of loading.
 */
#include "hud/OptionsMenuControl.h"

#include "EngineTest.h"
#include "TestSupport.h"
#include "core/GameModel.h"
#include "cutscenes/MusicController.h"
#include "hud/GKHUD.h"
#include "hud/InputHandler.h"
#include "hud/InteractionModeControl.h"
#include "hud/MainMenuHud.h"
#include "hud/ScrollController.h"
#include "hud/WindowDetect.h"
#include "objects/ObjectInteraction.h"
#include "player/Character.h"
#include "shell/MenuButton.h"
#include "shell/NavigatorHolder.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

using namespace Hollowmark;

namespace {

// Copies the characters without a terminating zero, so a DESC file holds exactly the text: five
// bytes for "First".
std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Play on the game scene, the options menu opened from the interaction-mode buttons.
class OptionsMenuTest : public EngineTest {
protected:
    // The member game is constructed before this body, hence before the scene is built. The HUD
    // pointer is read after play has begun, and Open needs it to find the menu.
    OptionsMenuTest() {
        GameScene::Build(Scene());
        Frames(2);
        MainMenuHud::instance->JourneyOnwards();
        Frames(1);
        hud = GKHUD::instance;
        Open();
    }
    // Sets the mode, raises UpdateNow to have it noticed, and lets two frames act on it before the
    // menu is looked up.
    void Open() {
        Character::InteractionMode = Character::InteractionModeOptions;
        InteractionModeControl::UpdateNow = true;
        Frames(2);
        menu = hud->InteractionControlGK1->OptionsMenu->GetComponent<OptionsMenuControl>();
    }
    // Press and release go into separate frames, so a second call delivers a new press and not a
    // key that is still held.
    void PressEscape() {
        engine::InputSystem::Queue(engine::InputEvent::Key(engine::KeyCode::Escape, true));
        Frames(1);
        engine::InputSystem::Queue(engine::InputEvent::Key(engine::KeyCode::Escape, false));
        Frames(1);
    }
    // A null handle counts as not shown, so a false result alone does not prove that the element
    // exists.
    bool Shown(const OptionsMenuControl::Object& o) const { return o && o->activeSelf(); }

    testing_support::StartableGameFolder game;
    GKHUD* hud = nullptr;
    OptionsMenuControl* menu = nullptr;
};

} // namespace

TEST_F(OptionsMenuTest, opensOnItsMainPageWithGameTimeStopped) {
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->sceneObject().activeSelf());
    // Menu and interaction buttons take turns: opening one hides the other, and closing the menu
    // swaps them back.
    EXPECT_FALSE(hud->InteractionControlGK1->sceneObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(Shown(menu->SaveMenu));
    EXPECT_TRUE(Shown(menu->QuitMenu));
    EXPECT_FALSE(Shown(menu->QuitYes));
    EXPECT_FALSE(Shown(menu->SaveSlotsScrollView));
}

TEST_F(OptionsMenuTest, eachPageShowsItsOwnElementsAndCancelComesBack) {
    // The code that opens a page, one element that belongs to it, and the code that leads back.
    // Detail goes back by DONE, the others by a cancel code.
    struct Page {
        int open;
        OptionsMenuControl::Object shown;
        int back;
    };
    const Page pages[] = {
        {OptionsMenuControl::SAVE, menu->Save_Cancel, OptionsMenuControl::SAVE_SLOT_CANCEL},
        {OptionsMenuControl::RESTORE, menu->RestoreSaveSlotsScrollView, OptionsMenuControl::RESTORE_SLOT_CANCEL},
        {OptionsMenuControl::MUSIC, menu->MusicOn, OptionsMenuControl::MUSIC_CANCEL},
        {OptionsMenuControl::SOUND, menu->SoundOff, OptionsMenuControl::SOUND_CANCEL},
        {OptionsMenuControl::DETAIL, menu->DetailBest, OptionsMenuControl::DETAIL_DONE},
    };
    for (const Page& page : pages) {
        // SaveMenu represents the main page here: it has to vanish when a page opens and return
        // when it closes, so the next row starts from the same state.
        menu->ButtonClickOptionsMenu(page.open);
        EXPECT_TRUE(Shown(page.shown)) << page.open;
        EXPECT_FALSE(Shown(menu->SaveMenu)) << page.open;
        menu->ButtonClickOptionsMenu(page.back);
        EXPECT_FALSE(Shown(page.shown)) << page.back;
        EXPECT_TRUE(Shown(menu->SaveMenu)) << page.back;
    }
    // The save-slot codes do nothing.
    menu->ButtonClickOptionsMenu(OptionsMenuControl::SAVE_SLOT_2);
    EXPECT_TRUE(Shown(menu->SaveMenu));
    EXPECT_TRUE(menu->sceneObject().activeSelf());
}

TEST_F(OptionsMenuTest, musicSoundAndDetailSetTheirSwitchesAndPictures) {
    // The codes are sent from the main page, without opening the music, sound or detail page
    // first.
    menu->ButtonClickOptionsMenu(OptionsMenuControl::MUSIC_OFF);
    EXPECT_FALSE(MusicController::PlayMusic);
    EXPECT_EQ(menu->MusicState->texture(), menu->MusicStateOff);
    menu->ButtonClickOptionsMenu(OptionsMenuControl::MUSIC_ON);
    EXPECT_TRUE(MusicController::PlayMusic);
    menu->ButtonClickOptionsMenu(OptionsMenuControl::SOUND_OFF);
    EXPECT_FALSE(ObjectInteraction::PlaySoundEffects);
    // The switches are static, so ending on the on codes leaves music and sound on when the test
    // is over.
    menu->ButtonClickOptionsMenu(OptionsMenuControl::SOUND_ON);
    EXPECT_TRUE(ObjectInteraction::PlaySoundEffects);
    menu->ButtonClickOptionsMenu(OptionsMenuControl::DETAIL_HI);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(menu->DetailState->texture(), menu->DetailStateHi);
}

TEST_F(OptionsMenuTest, listsEverySlotInTheMessageScroll) {
    GameModel::CurrentModel().MaxSavesCount = 6;
    // The folders count from 1 and saveNames from 0, so SAVE3 ends up at index 2.
    game.folder.Write("SAVE1/DESC", Bytes("First"));
    game.folder.Write("SAVE3/DESC", Bytes("Third"));
    menu->ButtonClickOptionsMenu(OptionsMenuControl::SAVE);
    // The scroll keeps its last five lines.
    const std::string shown = hud->MessageScroll->output();
    // Six slots give six lines and five are kept, so the line of slot 1 has scrolled out and is
    // not looked for.
    for (const char* line : {"2 No Save Data", "3 Third", "4 No Save Data", "6 No Save Data"}) {
        EXPECT_NE(shown.find(line), std::string::npos) << line << " in " << shown;
    }
    EXPECT_EQ(menu->saveNames, (std::vector<std::string>{"First", "", "Third", "", "", ""}));
}

TEST_F(OptionsMenuTest, escapeClosesTheMenuUnlessAShellViewOrAPromptIsOpen) {
    // A typed-input prompt open over the menu: Escape closes the prompt only.
    WindowDetect::WaitingForInput = true;
    // The flag, the visible box and the input mode are set together, because Escape has to reset
    // all three.
    GKHUD::EnableDisableControl(hud->InputControl.get(), true);
    hud->InputControl->GetComponent<InputHandler>()->currentInputMode = InputHandler::SaveGame;
    PressEscape();
    EXPECT_FALSE(WindowDetect::WaitingForInput);
    EXPECT_FALSE(hud->InputControl->sceneObject().activeSelf());
    EXPECT_EQ(hud->InputControl->GetComponent<InputHandler>()->currentInputMode, InputHandler::InputNone);
    EXPECT_TRUE(menu->sceneObject().activeSelf());

    // The settings view of the shell open: the menu stays.
    Game::NavigatorHolder::_instance->PushView();
    Frames(1);
    // Fatal on purpose: with no view open the next Escape would close the menu and the checks
    // after it would mean nothing.
    ASSERT_TRUE(Game::NavigatorHolder::HasAnyView());
    PressEscape(); // closes the view, not the menu
    EXPECT_TRUE(menu->sceneObject().activeSelf());
    EXPECT_FALSE(Game::NavigatorHolder::HasAnyView());

    // With prompt and view gone, this Escape reaches the menu, and play resumes in use mode.
    PressEscape();
    EXPECT_FALSE(menu->sceneObject().activeSelf());
    EXPECT_EQ(Character::InteractionMode, Character::InteractionModeUse);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_TRUE(hud->InteractionControlGK1->sceneObject().activeSelf());
}

namespace {
// Records the slots it is asked to restore.
class RestoreSpy : public OptionsMenuControl {
public:
    std::vector<int> restored;
    // ButtonClickOptionsMenu reaches this override for the restore codes, so no save is loaded and
    // the index can be read back.
    void RestoreFromSlot(int SlotNo) override { restored.push_back(SlotNo); }
};
} // namespace

TEST_F(OptionsMenuTest, restoreCodesAndRestoreButtonsNameTheirSlots) {
    auto& spy = Scene().CreateObject("Spy").AddComponent<RestoreSpy>();
    for (const int code : {OptionsMenuControl::RESTORE_SLOT_0, OptionsMenuControl::RESTORE_SLOT_1,
                           OptionsMenuControl::RESTORE_SLOT_2, OptionsMenuControl::RESTORE_SLOT_3}) {
        spy.ButtonClickOptionsMenu(code);
    }
    EXPECT_EQ(spy.restored, (std::vector<int>{0, 1, 2, 3}));

    // Six slots: six buttons on each page, numbered 1 to 6; the restore button of slot 3 restores slot index 2.
    GameModel::CurrentModel().MaxSavesCount = 6;
    menu->AddSavesButtonToScrollRects();
    Frames(1);
    for (const auto& content : {menu->SaveSlotsContent, menu->RestoreSaveSlotsContent}) {
        const auto& buttons = content->transform().children();
        ASSERT_EQ(buttons.size(), 6u);
        for (size_t i = 0; i < buttons.size(); ++i) {
            auto* button = buttons[i]->sceneObject().GetComponent<Game::MenuButton>();
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->_saveSlot, static_cast<int>(i) + 1);
            EXPECT_EQ(button->_slotNumberText->text(), std::to_string(i + 1));
        }
    }
    auto* third =
        menu->RestoreSaveSlotsContent->transform().children()[2]->sceneObject().GetComponent<Game::MenuButton>();
    // The press is redirected to the spy, while the page itself is opened on the real menu that
    // owns the button.
    third->_optionsMenuControl = &spy;
    menu->ButtonClickOptionsMenu(OptionsMenuControl::RESTORE);
    third->sceneObject().GetComponent<engine::ui::Button>()->Press();
    // The loop over the codes left 3 as the last entry, so a 2 here can come from this press
    // alone.
    EXPECT_EQ(spy.restored.back(), 2);

    // A slot past the listed ones restores nothing and keeps the menu open.
    GameModel::CurrentModel().MaxSavesCount = 2;
    // Reopened after the count has dropped to 2, which leaves indices 0 and 1, so index 3 is out
    // of range. The real menu gets the code, since the spy would record any index without looking
    // at the count.
    menu->ButtonClickOptionsMenu(OptionsMenuControl::RESTORE);
    menu->ButtonClickOptionsMenu(OptionsMenuControl::RESTORE_SLOT_3);
    EXPECT_TRUE(menu->sceneObject().activeSelf());
    EXPECT_FALSE(GameWorldController::LoadingGame);
}
