/*
 * Builds the whole game scene up to the title menu and checks how the HUD chooses its panels by
 * mode, game, full screen, conversation and the character's sex. Mode changes go through
 * RefreshPanels, which swaps the side panels at once or starts a turn that runs on game time, so
 * tests of a turn step frames before they look at the result. The current game, the interaction
 * mode, the chain's ActiveControl and the time scale are statics shared between tests; a test that
 * changes the game sets it back to GK1 itself.
 */
#include "hud/GKHUD.h"

#include "EngineTest.h"
#include "TestSupport.h"
#include "hud/Compass.h"
#include "hud/Eyes.h"
#include "hud/HealthFlask.h"
#include "hud/InteractionModeControl.h"
#include "hud/ScrollController.h"
#include "hud/WindowDetectGK.h"
#include "hud/chains.h"
#include "player/Character.h"
#include "player/GKCharacter.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"

#include "engine/core/Time.h"
#include "engine/input/InputAction.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace Hollowmark;

class GKHUDTest : public EngineTest {
protected:
    // The game folder is a member, so it is already in place when this body builds the scene. The
    // hud pointer is taken from the singleton after the first frame, and the fixture never frees
    // it.
    GKHUDTest() {
        GameScene::Build(Scene());
        Frames(1); // the title menu
        hud = GKHUD::instance;
    }
    testing_support::StartableGameFolder game;
    GKHUD* hud;
};

TEST_F(GKHUDTest, panelModesShowTheirPanels) {
    hud->RefreshPanels(GKHUD::HUD_MODE_MAP);
    EXPECT_TRUE(hud->MapPanel->activeSelf());
    EXPECT_FALSE(hud->InventoryPanel->activeSelf());
    EXPECT_EQ(chains::ActiveControl, 4);

    // Out of the map the inventory shows at once, without a turn.
    hud->RefreshPanels(GKHUD::HUD_MODE_INVENTORY);
    EXPECT_TRUE(hud->InventoryPanel->activeSelf());
    EXPECT_FALSE(hud->MapPanel->activeSelf());
    EXPECT_FALSE(hud->isRotating);

    // Between side panels the panels turn over in half a second of game time.
    hud->RefreshPanels(GKHUD::HUD_MODE_STATS);
    EXPECT_TRUE(hud->isRotating);
    // Six default frames outlast the half-second turn; the panels are compared only once it has
    // ended.
    Frames(6);
    EXPECT_FALSE(hud->isRotating);
    EXPECT_TRUE(hud->StatsDisplayPanel->activeSelf());
    EXPECT_FALSE(hud->InventoryPanel->activeSelf());
    EXPECT_EQ(hud->currentPanel.get(), hud->StatsDisplayPanel.get());

    // -1 only re-applies the flags; other modes are only recorded.
    hud->RefreshPanels(-1);
    // The mode is stored even when it is -1, while ActiveControl keeps the 1 of the statistics
    // panel, so the two can differ.
    EXPECT_EQ(hud->CURRENT_HUD_MODE, -1);
    EXPECT_TRUE(hud->StatsEnabled);
    EXPECT_EQ(chains::ActiveControl, 1);
    // Mode 6 lands in both CURRENT_HUD_MODE and ActiveControl but brings in no side panel, so the
    // statistics stay up.
    hud->RefreshPanels(GKHUD::HUD_MODE_CUTS_FULL);
    EXPECT_EQ(hud->CURRENT_HUD_MODE, 6);
    EXPECT_EQ(chains::ActiveControl, 6);
    EXPECT_TRUE(hud->StatsDisplayPanel->activeSelf());
}

TEST_F(GKHUDTest, theErrorLabelShowsTheLastDataFileErrorAsAStripThatLeavesPlayAlone) {
    engine::SceneObject* strip = Scene().Find("ErrorStrip");
    engine::SceneObject* backdrop = Scene().Find("ErrorBackdrop");
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(backdrop, nullptr);
    hud->SetErrorText("File not found DATA/ALLPALS.DAT");
    EXPECT_EQ(hud->ErrorMessage(), "File not found DATA/ALLPALS.DAT");
    // activeInHierarchy takes in the parents too, so this also shows that no parent hides the
    // strip.
    EXPECT_TRUE(strip->activeInHierarchy());
    EXPECT_FALSE(backdrop->activeInHierarchy()) << "play goes on under it";
    EXPECT_TRUE(GameWorldController::instance->AtMainMenu);

    hud->SetErrorText("");
    EXPECT_FALSE(strip->activeInHierarchy());
}

TEST_F(GKHUDTest, theDragonsHideInFullScreen) {
    // The dragon must be showing first, or full screen could not be seen to hide it.
    hud->RefreshPanels(GKHUD::HUD_MODE_INVENTORY);
    EXPECT_TRUE(hud->DragonLeftPanel->activeSelf());
    hud->window->SetFullScreen();
    EXPECT_FALSE(hud->DragonLeftPanel->activeSelf());
    EXPECT_FALSE(hud->main_windowGK1->activeSelf());
    hud->window->UnSetFullScreen();
    EXPECT_TRUE(hud->DragonLeftPanel->activeSelf());
    EXPECT_TRUE(hud->main_windowGK1->activeSelf());
}

TEST_F(GKHUDTest, theBoundShortcutKeysPressTheModeButtons) {
    Character::InteractionMode = Character::DefaultInteractionMode; // as at the start of a game
    // Both rows carry the same key codes, 282 in slot 0 and 287 in slot 5. F3 below turns on slot
    // 2.
    for (const auto& panel : {hud->InteractionControlGK1, hud->InteractionControlGK2}) {
        EXPECT_EQ(panel->ControlItems[0]->ShortCutKey, 282);
        EXPECT_EQ(panel->ControlItems[5]->ShortCutKey, 287);
    }
    engine::InputActions::FindAction("F3")->Press();
    Frames(1);
    EXPECT_EQ(Character::InteractionMode, Character::InteractionModePickup);
    EXPECT_TRUE(hud->InteractionControlGK1->ControlItems[2]->isOn);

    // Pressing the pressed button releases it to the default mode.
    engine::InputActions::FindAction("F3")->Release();
    // A frame passes with the key up, so that the next Press counts as a new one and not as the
    // key still held.
    Frames(1);
    engine::InputActions::FindAction("F3")->Press();
    Frames(1);
    EXPECT_EQ(Character::InteractionMode, Character::DefaultInteractionMode);
    EXPECT_FALSE(hud->InteractionControlGK1->ControlItems[2]->isOn);
}

TEST_F(GKHUDTest, panelsShowByGameFullScreenConversationAndBody) {
    struct Case {
        const std::string* game;
        bool fullScreen, conversation, female;
        // dragons, eyes, female doll, male doll, compass, GK1 mode row, GK2 mode row, GK1 frame piece, GK2 back
        std::array<bool, 9> shown;
    };
    // The rows follow these rules: the dragons need GK1 in a window; the eyes need a window and no
    // conversation; the doll follows the sex alone; the compass and the running game's mode row go
    // away in a conversation. The GK1 frame piece and the GK2 back appear only in a conversation,
    // each in its own game. So a male character talking in windowed GK1 keeps the dragons and his
    // doll, loses eyes, compass and mode row, and gains the frame piece.
    const Case cases[] = {
        {&GKEBase::GAME_GK1, false, false, false, {true, true, false, true, true, true, false, false, false}},
        {&GKEBase::GAME_GK1, false, false, true, {true, true, true, false, true, true, false, false, false}},
        {&GKEBase::GAME_GK1, true, false, false, {false, false, false, true, true, true, false, false, false}},
        {&GKEBase::GAME_GK1, false, true, false, {true, false, false, true, false, false, false, true, false}},
        {&GKEBase::GAME_GK1, true, true, true, {false, false, true, false, false, false, false, true, false}},
        {&GKEBase::GAME_GK2, false, false, false, {false, true, false, true, true, false, true, false, false}},
        {&GKEBase::GAME_GK2, false, true, false, {false, false, false, true, false, false, false, false, true}},
        {&GKEBase::GAME_GK2, true, false, true, {false, false, true, false, true, false, true, false, false}},
    };
    for (const Case& c : cases) {
        // Game, sex and the full-screen flag are set before RefreshPanels, which chooses by them.
        // FullScreen is written directly and not through SetFullScreen, so the refresh alone has
        // to bring the panels into line.
        GKEBase::_RES = *c.game;
        GKCharacter::Instance->isFemale = c.female;
        hud->window->FullScreen = c.fullScreen;
        hud->RefreshPanels(c.conversation ? GKHUD::HUD_MODE_CONV : GKHUD::HUD_MODE_INVENTORY);
        // Toggling full screen re-applies the flags only: a conversation keeps its panels.
        hud->RefreshPanels(-1);
        // The order here must match the list above Case::shown, since the two arrays are compared
        // slot by slot.
        const std::array<bool, 9> shown{hud->DragonLeftPanel->activeSelf(),
                                        hud->MonsterEyes->sceneObject().activeSelf(),
                                        hud->PaperDollFemalePanel->activeSelf(),
                                        hud->PaperDollMalePanel->activeSelf(),
                                        hud->HudCompass->sceneObject().activeSelf(),
                                        hud->InteractionControlGK1->sceneObject().activeSelf(),
                                        hud->InteractionControlGK2->sceneObject().activeSelf(),
                                        hud->GK1ScrollTop->activeSelf(),
                                        hud->GK2ConversationBG->sceneObject().activeSelf()};
        EXPECT_EQ(shown, c.shown) << *c.game << " full screen " << c.fullScreen << " conversation " << c.conversation
                                  << " female " << c.female;
        EXPECT_EQ(hud->ConversationPanel->activeSelf(), c.conversation);
        // Four barter slots a side in GK1, six in GK2.
        EXPECT_TRUE(hud->playerTrade[3]->activeSelf());
        // Index 4 is the fifth slot and index 5 the sixth, so they show only in a GK2
        // conversation; index 3, the fourth, stays on in every case.
        EXPECT_EQ(hud->playerTrade[4]->activeSelf(), c.conversation && *c.game == GKEBase::GAME_GK2);
        EXPECT_EQ(hud->npcTrade[5]->activeSelf(), c.conversation && *c.game == GKEBase::GAME_GK2);
    }
    GKEBase::_RES = GKEBase::GAME_GK1;
}

TEST_F(GKHUDTest, thePanelTurnStandsStillAtTimeScale0AndTheChainWaitsForIt) {
    hud->RefreshPanels(GKHUD::HUD_MODE_INVENTORY);
    Frames(6);
    chains& chain = *hud->ChainsControl->GetComponent<chains>();
    chain.OnClick(); // inventory to statistics
    EXPECT_EQ(chains::ActiveControl, GKHUD::HUD_MODE_STATS);
    EXPECT_TRUE(hud->isRotating);
    engine::Time::timeScale = 0.0f;
    // Twenty frames are more than three times what ends a turn at normal speed, so only the
    // stopped game time can keep it going.
    Frames(20);
    EXPECT_TRUE(hud->isRotating) << "no game time, no turn";
    chain.OnClick();
    EXPECT_EQ(chains::ActiveControl, GKHUD::HUD_MODE_STATS) << "a click during the turn is ignored";
    // With time running again the same turn goes on to its end, and the chain then accepts clicks
    // again.
    engine::Time::timeScale = 1.0f;
    Frames(6);
    EXPECT_FALSE(hud->isRotating);
    EXPECT_TRUE(hud->StatsDisplayPanel->activeSelf());
    chain.OnClick();
    EXPECT_EQ(chains::ActiveControl, GKHUD::HUD_MODE_INVENTORY);

    // From the rune bag the chain goes back to the inventory.
    Frames(6);
    hud->RefreshPanels(GKHUD::HUD_MODE_RUNES);
    // A click during a turn is dropped, so the rune bag must have finished turning before the
    // chain is used.
    Frames(6);
    chain.OnClick();
    EXPECT_EQ(chains::ActiveControl, GKHUD::HUD_MODE_INVENTORY);
}

TEST_F(GKHUDTest, gk2BeginPlacesTheElementsOfItsLayoutTable) {
    GKEBase::_RES = GKEBase::GAME_GK2;
    hud->Begin();
    // Begin has placed everything by the time it returns, so GK1 can be put back at once; the
    // checks below read what Begin stored.
    GKEBase::_RES = GKEBase::GAME_GK1;
    auto rect = [](engine::Component& c) { return c.GetComponent<engine::ui::RectTransform>(); };
    EXPECT_EQ(rect(*hud->window)->sizeDelta(), glm::vec2(210.0f, 128.0f));
    EXPECT_EQ(rect(*hud->window)->anchoredPosition(), glm::vec2(-40.8f, 20.0f));
    EXPECT_EQ(rect(*hud->HudCompass)->sizeDelta(), glm::vec2(52.0f, 16.0f));
    EXPECT_EQ(rect(*hud->HudCompass->NorthIndicators[4])->anchoredPosition(), glm::vec2(22.52f, 0.5f));
    EXPECT_EQ(hud->BackPack_Slot[6]->GetComponent<engine::ui::RectTransform>()->anchoredPosition(),
              glm::vec2(10.9f, -43.9f));
    EXPECT_EQ(rect(*hud->FlaskMana)->anchoredPosition(), glm::vec2(139.5f, -48.4f));
    EXPECT_EQ(hud->MessageScroll->LineWidth, 54);
    EXPECT_EQ(hud->Conversation_tl->LineWidth, 48);
    EXPECT_EQ(hud->PCName->alignment(), engine::ui::TextAnchor::MiddleRight);
    // The player camera draws into the view.
    const engine::Rect view = GKCharacter::Instance->playerCam->rect;
    // The view is centred 40.8 left of the screen's middle and is 210 wide, so its left edge is
    // 160 - 40.8 - 105 = 14.2, about 0.044 of the 320 width. The height is 128 of 200, or 0.64.
    EXPECT_NEAR(view.x, (160.0f - 40.8f - 105.0f) / 320.0f, 1e-5f);
    EXPECT_NEAR(view.height, 128.0f / 200.0f, 1e-5f);
}
