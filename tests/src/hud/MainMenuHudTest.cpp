/*
 * Drives the title menu through its click handler and checks character creation, the save list,
 * the editor toggle and the two ways into play. The fixture writes a string file, builds the scene
 * and keeps pointers to the menu and the player, on which the tests then read the results. One
 * click method serves the title buttons and the wizard's answers, so what a number means depends
 * on the menu's state when it is called. Tests that look at buttons or list rows run a frame
 * first, so that changes made by a click have taken effect.
 */
#include "hud/MainMenuHud.h"

#include "EngineTest.h"
#include "TestSupport.h"
#include "core/GameModel.h"
#include "creatures/Magic.h"
#include "fixtures/StringsPakWriter.h"
#include "hud/ChargenButton.h"
#include "hud/GKHUD.h"
#include "hud/HealthFlask.h"
#include "hud/SaveGameButton.h"
#include "hud/ScrollController.h"
#include "player/Chargen.h"
#include "player/GKCharacter.h"
#include "player/Skills.h"
#include "world/GameClock.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"

#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace Hollowmark;

namespace {

// Copies the characters alone, without a terminating zero, so a description file holds exactly the
// text given.
std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// The game scene at its title menu on a folder whose block 2 names every string "s" and its number.
class MainMenuHudTest : public EngineTest {
protected:
    MainMenuHudTest() {
        fixtures::StringsPakWriter pak;
        std::vector<std::string> creation;
        // The position in the block equals the number in the text, so a label reading "s10" proves
        // that string 10 was looked up. The file has to be written before the scene is built on
        // the folder.
        for (int n = 0; n <= 50; ++n) {
            creation.push_back("s" + std::to_string(n));
        }
        pak.Add(2, creation);
        game.folder.Write("DATA/STRINGS.PAK", pak.Bytes());
        GameScene::Build(Scene());
        Frames(2);
        menu = MainMenuHud::instance;
        player = GKCharacter::Instance;
    }

    // The made creation buttons, in order.
    std::vector<ChargenButton*> Buttons() {
        std::vector<ChargenButton*> out;
        for (engine::Transform* child : menu->CharGen->transform().children()) {
            engine::SceneObject& o = child->sceneObject();
            // Buttons of an earlier stage can still be children while they wait to be destroyed,
            // and they must not be counted. Searching backwards from position 0 can only match at
            // the very start, which makes this a prefix test.
            if (!o.pendingDestroy() && o.name().rfind("_Char", 0) == 0) {
                out.push_back(o.GetComponent<ChargenButton>());
            }
        }
        return out;
    }
    // Gives the press and the release a frame each, so the key is up again when the next call
    // begins.
    void PressEscape() {
        engine::InputSystem::Queue(engine::InputEvent::Key(engine::KeyCode::Escape, true));
        Frames(1);
        engine::InputSystem::Queue(engine::InputEvent::Key(engine::KeyCode::Escape, false));
        Frames(1);
    }
    // Gender, handedness and class, then the first answer of every skill stage that asks.
    void CreateUpToPortrait(int charClass) {
        // At the title, 1 opens creation. The calls after it are answers, counted from 0, to the
        // question then on show.
        menu->ButtonClickMainMenu(1);
        menu->ButtonClickMainMenu(0);
        menu->ButtonClickMainMenu(1);
        menu->ButtonClickMainMenu(charClass);
        // Stages with a single skill pass without a click, so the number of answers differs
        // between classes. Looping on the stage avoids a fixed count, but it ends only because
        // each answer moves the wizard forward.
        while (menu->chargenStage < Chargen::STAGE_PORTRAIT) {
            menu->ButtonClickMainMenu(0);
        }
    }

    testing_support::StartableGameFolder game;
    MainMenuHud* menu = nullptr;
    GKCharacter* player = nullptr;
};

} // namespace

TEST_F(MainMenuHudTest, theWizardAsksEveryStageInTurnAndSetsTheCharacter) {
    ASSERT_TRUE(menu && player);
    ASSERT_TRUE(GameWorldController::instance->AtMainMenu);
    menu->ButtonClickMainMenu(1);
    EXPECT_EQ(menu->MenuMode, 1);
    EXPECT_TRUE(menu->CharGen->activeSelf());
    EXPECT_FALSE(menu->OpScr->activeSelf());
    EXPECT_EQ(menu->CharGenQuestion->text(), "s1");
    ASSERT_EQ(Buttons().size(), 2u);
    // The chosen answer is copied to the sheet: the second button reads string 10, and the gender
    // line must show the same text after the click.
    EXPECT_EQ(Buttons()[1]->ButtonText->text(), "s10");

    menu->ButtonClickMainMenu(1); // female
    EXPECT_TRUE(player->isFemale);
    EXPECT_EQ(menu->CharGender->text(), "s10");
    menu->ButtonClickMainMenu(0); // left-handed
    EXPECT_TRUE(player->isLefty);
    EXPECT_EQ(menu->chargenStage, Chargen::STAGE_CLASS);
    Frames(1);
    EXPECT_EQ(Buttons().size(), 8u) << "the class buttons replace the handedness buttons";

    // The mage's first four skill stages hold one skill each: they are taken at once, up to the last stage.
    menu->ButtonClickMainMenu(1);
    EXPECT_EQ(menu->chargenStage, Chargen::STAGE_SKILLS_5);
    EXPECT_EQ(menu->CharClass->text(), "s24");
    EXPECT_EQ(menu->CharGenQuestion->text(), "s4");
    Skills& skills = *player->PlayerSkills;
    // No button was pressed for these skills, so values above zero show that the stages passed
    // over really granted them.
    EXPECT_GT(skills.Attack, 0);
    EXPECT_GT(skills.Defense, 0);
    EXPECT_GT(skills.ManaSkill, 0);
    EXPECT_GT(skills.Casting, 0);
    EXPECT_EQ(player->MaxVIT(), 2 * skills.STR);
    // The whole line is compared, padding included. A strength of 15 would have to read 30 after
    // the three blanks.
    EXPECT_EQ(menu->CharVit->text(), "Vit:   " + std::to_string(2 * skills.STR));
    Frames(1);
    ASSERT_EQ(Buttons().size(), 2u);

    // Mana again: it adds to the skill and stays on its one sheet line.
    const int mana = skills.ManaSkill;
    menu->ButtonClickMainMenu(0);
    EXPECT_GT(skills.ManaSkill, mana);
    int manaLines = 0;
    // Looks at every name line and not just the first match, since a skill raised twice could
    // otherwise be listed twice unnoticed. String 38 is the mana skill's name.
    for (const auto& line : menu->CharSkillName) {
        manaLines += line->text() == "s38" ? 1 : 0;
    }
    EXPECT_EQ(manaLines, 1);
    EXPECT_EQ(menu->chargenStage, Chargen::STAGE_PORTRAIT);
    EXPECT_EQ(menu->CharGenQuestion->text(), "");
    Frames(1);
    EXPECT_EQ(Buttons().size(), 5u);
    // The third of five portraits stands at x 70, between the 40 and 110 that a stage with ten
    // choices uses for its two columns.
    EXPECT_EQ(Buttons()[2]->GetComponent<engine::ui::RectTransform>()->anchoredPosition(), glm::vec2(70.0f, 0.0f));

    // The answer's index is stored as it is, so the fourth portrait gives Body 3.
    menu->ButtonClickMainMenu(3);
    EXPECT_EQ(player->Body, 3);
    menu->ButtonClickMainMenu(0);
    EXPECT_EQ(GameWorldController::instance->difficulty, 0);
    EXPECT_EQ(menu->chargenStage, Chargen::STAGE_NAME);
    // The name is typed and not picked, so its field is shown for this stage and must be hidden
    // again once the name is taken.
    EXPECT_TRUE(menu->EnterCharName->sceneObject().activeSelf());

    // A name of blanks only becomes the default name.
    menu->EnterCharName->text("   ");
    menu->EnterCharNameEvent();
    EXPECT_EQ(player->CharName, "Wanderer");
    EXPECT_EQ(menu->CharName->text(), "Wanderer");
    EXPECT_EQ(menu->chargenStage, Chargen::STAGE_CONFIRM);
    EXPECT_FALSE(menu->EnterCharName->sceneObject().activeSelf());

    menu->ButtonClickMainMenu(0); // yes: play begins
    EXPECT_FALSE(GameWorldController::instance->AtMainMenu);
    EXPECT_EQ(player->EXP, 50);
    EXPECT_EQ(player->TrainingPoints, 1);
    EXPECT_EQ(player->FoodLevel, 192);
    EXPECT_EQ(player->Fatigue, 20);
    // The mana limit follows from the skill the wizard has just raised: a skill of 6 would give
    // 18. Play begins with it full.
    EXPECT_EQ(player->PlayerMagic->MaxMana(), 3 * skills.ManaSkill);
    EXPECT_EQ(player->PlayerMagic->CurMana(), player->PlayerMagic->MaxMana());
    EXPECT_EQ(GameClock::instance->_minute, 51);
    EXPECT_FALSE(menu->sceneObject().activeSelf());
}

TEST_F(MainMenuHudTest, strengthIsCappedAtThirtyAndVitalityIsTwiceTheCappedValue) {
    // Fighters roll 20 + 1..11 for strength: over many seeds some would pass 30.
    bool sawCap = false;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // A fixed seed for each pass makes the rolls repeatable, so a failure comes back on the
        // next run.
        engine::Random::InitState(seed);
        // The last pass left the menu inside creation. Back in mode 0, the next click opens
        // creation again instead of answering a question.
        menu->MenuMode = 0;
        menu->ButtonClickMainMenu(1);
        menu->ButtonClickMainMenu(0);
        menu->ButtonClickMainMenu(0);
        menu->ButtonClickMainMenu(0); // the fighter
        const int str = player->PlayerSkills->STR;
        ASSERT_GE(str, 21);
        ASSERT_LE(str, 30);
        ASSERT_EQ(player->MaxVIT(), 2 * str);
        // A roll of 10 gives exactly 30 and a roll of 11 is cut from 31 to 30. Seeing 30 shows
        // that the top of the range was reached, while the upper bound above is what would catch
        // an uncapped 31.
        sawCap = sawCap || str == 30;
    }
    EXPECT_TRUE(sawCap);
}

TEST_F(MainMenuHudTest, decliningAtTheConfirmationStartsAgainWithAnEmptySheet) {
    CreateUpToPortrait(7); // the shepherd: ten choices at its fourth skill stage
    menu->ButtonClickMainMenu(0);
    menu->ButtonClickMainMenu(0);
    menu->EnterCharName->text("Ama  ");
    menu->EnterCharNameEvent();
    EXPECT_EQ(player->CharName, "Ama  ") << "trailing blanks stay in the name";
    menu->ButtonClickMainMenu(1); // no
    EXPECT_EQ(menu->chargenStage, Chargen::STAGE_GENDER);
    EXPECT_EQ(menu->CharGenQuestion->text(), "s1");
    // The sheet's labels are reused from one attempt to the next, so the shepherd's class and
    // skills would still stand here if they were not cleared.
    EXPECT_EQ(menu->CharClass->text(), "");
    EXPECT_EQ(menu->CharSkillName[0]->text(), "");
    EXPECT_TRUE(GameWorldController::instance->AtMainMenu);
    Frames(1);
    EXPECT_EQ(Buttons().size(), 2u);
}

TEST_F(MainMenuHudTest, tenChoicesStandInTwoColumnsOfFive) {
    menu->ButtonClickMainMenu(1);
    menu->ButtonClickMainMenu(0);
    menu->ButtonClickMainMenu(0);
    menu->ButtonClickMainMenu(7);
    menu->ButtonClickMainMenu(0); // the shepherd's third stage: six weapon skills
    ASSERT_EQ(menu->chargenStage, Chargen::STAGE_SKILLS_4);
    Frames(1);
    const auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 10u);
    auto at = [&](size_t i) { return buttons[i]->GetComponent<engine::ui::RectTransform>()->anchoredPosition(); };
    // The choices run down the first column and then down the second: 0 to 4 at x 40, 5 to 9 at x
    // 110. Four steps from 60 to -20 make 20 a row, so choice 7 belongs at x 110, y 20.
    EXPECT_EQ(at(0), glm::vec2(40.0f, 60.0f));
    EXPECT_EQ(at(4), glm::vec2(40.0f, -20.0f));
    EXPECT_EQ(at(5), glm::vec2(110.0f, 60.0f));
    EXPECT_EQ(at(9), glm::vec2(110.0f, -20.0f));
    // The value is the choice's place in this stage, not the number of its string: 9 here, under a
    // label that is string 38.
    EXPECT_EQ(buttons[9]->Value, 9);
    EXPECT_EQ(buttons[9]->ButtonText->text(), "s38");
}

TEST_F(MainMenuHudTest, escapeLeavesCreationAndTheSaveListButNotTheTitleButtons) {
    // At the title there is nothing to leave, so this press must change nothing.
    PressEscape();
    EXPECT_EQ(menu->MenuMode, 0);
    EXPECT_TRUE(menu->IntroductionButton->activeSelf());

    // 1 opens creation and 3 the save list. Escape has to bring both back to the same title state.
    for (const int code : {1, 3}) {
        menu->ButtonClickMainMenu(code);
        // If the click had done nothing, the checks after Escape would pass on a title screen that
        // was never left.
        ASSERT_NE(menu->MenuMode, 0);
        if (code == 3) {
            EXPECT_TRUE(menu->SavesScrollRect->activeSelf());
            EXPECT_FALSE(menu->CreditsButton->activeSelf());
        }
        PressEscape();
        EXPECT_EQ(menu->MenuMode, 0) << code;
        EXPECT_EQ(menu->chargenStage, 0);
        EXPECT_TRUE(menu->OpScr->activeSelf());
        EXPECT_FALSE(menu->CharGen->activeSelf());
        EXPECT_FALSE(menu->SavesScrollRect->activeSelf());
        EXPECT_TRUE(menu->JourneyOnButton->activeSelf());
        EXPECT_FALSE(menu->EnterCharName->sceneObject().activeSelf());
    }
}

TEST_F(MainMenuHudTest, theEditorToggleFlipsTwiceBackAndStartsNoPlay) {
    GKHUD::instance->editorButtonLabel = menu->CharName; // any label will do
    // -2 is not a save slot but flips the editor mode. The flag is static and outlives the
    // fixture, so the second call also puts it back for later tests.
    menu->LoadSave(-2);
    EXPECT_TRUE(GKEBase::EditorMode);
    EXPECT_EQ(menu->CharName->text(), "Editor Enabled");
    menu->LoadSave(-2);
    EXPECT_FALSE(GKEBase::EditorMode);
    EXPECT_EQ(menu->CharName->text(), "Enable Editor");
    EXPECT_TRUE(GameWorldController::instance->AtMainMenu);
}

TEST_F(MainMenuHudTest, aNewGameWithoutCreationStartsAtTheFirstHourWithFullVitality) {
    // The clock, the vitality and the level path start with values left as if by an earlier game,
    // so the checks below pass only if the new game replaces each of them.
    GameClock::instance->_day = 7;
    GameClock::instance->_minute = 600;
    player->MaxVIT(30);
    player->CurVIT(3);
    GameWorldController& world = *GameWorldController::instance;
    world.Lev_Ark_File_Selected = "SAVE2/LEV.ARK";
    menu->LoadSave(-1);
    EXPECT_EQ(GameClock::instance->_day, 0);
    EXPECT_EQ(GameClock::instance->_minute, 51);
    EXPECT_EQ(GameClock::instance->_second, 15);
    // 255 is odd, so it cannot come from the wizard's rule of twice the strength. This path sets
    // its own value, for the current and the highest vitality alike.
    EXPECT_EQ(player->CurVIT(), 255);
    EXPECT_EQ(player->MaxVIT(), 255);
    EXPECT_EQ(world.Lev_Ark_File_Selected, "DATA/LEV.ARK");
    EXPECT_EQ(world.SCD_Ark_File_Selected, "DATA/SCD.ARK");
}

TEST_F(MainMenuHudTest, journeyingOnwardsHandsThePlayerTheGame) {
    GameWorldController& world = *GameWorldController::instance;
    // The start position, the death flag and the map panel give the call something to change.
    // Otherwise the checks could pass on values that were already right.
    world.StartPos = {4.0f, 2.0f, 5.0f};
    player->Death = true;
    GKHUD::instance->RefreshPanels(GKHUD::HUD_MODE_MAP);
    menu->JourneyOnwards();
    EXPECT_FALSE(world.AtMainMenu);
    EXPECT_FALSE(GameWorldController::LoadingGame);
    EXPECT_FALSE(player->Death);
    EXPECT_EQ(player->transform().position(), world.StartPos);
    EXPECT_TRUE(player->playerController->enabled());
    EXPECT_TRUE(player->playerMotor->enabled());
    EXPECT_EQ(GKHUD::instance->CURRENT_HUD_MODE, GKHUD::HUD_MODE_INVENTORY);
    EXPECT_FALSE(menu->sceneObject().activeSelf());
}

TEST_F(MainMenuHudTest, theSaveListShowsTheSlotsThatHaveADescription) {
    GameModel::CurrentModel().MaxSavesCount = 6;
    game.folder.Write("SAVE1/DESC", Bytes("One"));
    game.folder.Write("SAVE5/DESC", Bytes("Five"));
    Frames(1); // the list the menu made when it started
    // The descriptions were written after the menu had made its first list, so the list is built
    // anew. The frame after this lets the routine do its work before the list is opened.
    menu->StartRoutine(menu->RebuildSaveScrollRectContent());
    Frames(1);
    menu->ButtonClickMainMenu(3);
    const auto& rows = menu->SavesContent->transform().children();
    ASSERT_EQ(rows.size(), 6u);
    ASSERT_EQ(menu->saveNames, (std::vector<std::string>{"One", "", "", "", "Five", ""}));
    // Each of the six slots has a row, and a slot without a description is hidden instead of left
    // out. That keeps row, name and slot number on the same index, counted from 0: the folder
    // SAVE5 is row 4.
    for (size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k]->sceneObject().activeSelf(), k == 0 || k == 4) << k;
        EXPECT_EQ(rows[k]->sceneObject().GetComponent<SaveGameButton>()->slotNo, static_cast<int>(k));
    }
    EXPECT_EQ(rows[4]->sceneObject().GetComponent<SaveGameButton>()->Label->text(), "Five");
}
