#include "hud/GKHUD.h"

#include "EngineTest.h"
#include "TestSupport.h"
#include "hud/InteractionModeControl.h"
#include "hud/WindowDetectGK.h"
#include "hud/chains.h"
#include "player/Character.h"
#include "world/GameScene.h"
#include "world/GameWorldController.h"

#include "engine/input/InputAction.h"

#include <gtest/gtest.h>

using namespace Hollowmark;

class GKHUDTest : public EngineTest {
protected:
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
    Frames(6);
    EXPECT_FALSE(hud->isRotating);
    EXPECT_TRUE(hud->StatsDisplayPanel->activeSelf());
    EXPECT_FALSE(hud->InventoryPanel->activeSelf());
    EXPECT_EQ(hud->currentPanel.get(), hud->StatsDisplayPanel.get());

    // -1 only re-applies the flags; other modes are only recorded.
    hud->RefreshPanels(-1);
    EXPECT_EQ(hud->CURRENT_HUD_MODE, -1);
    EXPECT_TRUE(hud->StatsEnabled);
    EXPECT_EQ(chains::ActiveControl, 1);
    hud->RefreshPanels(GKHUD::HUD_MODE_CUTS_FULL);
    EXPECT_EQ(hud->CURRENT_HUD_MODE, 6);
    EXPECT_EQ(chains::ActiveControl, 6);
    EXPECT_TRUE(hud->StatsDisplayPanel->activeSelf());
}

TEST_F(GKHUDTest, theDragonsHideInFullScreen) {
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
    Frames(1);
    engine::InputActions::FindAction("F3")->Press();
    Frames(1);
    EXPECT_EQ(Character::InteractionMode, Character::DefaultInteractionMode);
    EXPECT_FALSE(hud->InteractionControlGK1->ControlItems[2]->isOn);
}
