// The game scene's interface as placed for play: the settings screen reached from the options menu and what its
// return re-applies, the original HUD shape, the developer buttons, the system cursor, touch look, the widgets'
// places per layout, a slot's passing name, and the backpack row after a restore.
#include "InPlay.h"

#include "core/GameModel.h"
#include "hud/GKHUD.h"
#include "hud/InteractionModeControl.h"
#include "hud/OptionsMenuControl.h"
#include "hud/ScrollController.h"
#include "objects/ObjectInteraction.h"
#include "player/PlayerInventory.h"
#include "world/GameWorldController.h"
#include "hud/WindowDetect.h"
#include "player/Character.h"
#include "player/Container.h"
#include "player/ContainerOpened.h"
#include "player/GKCharacter.h"
#include "shell/InputManager.h"
#include "shell/NavigatorHolder.h"

#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Hollowmark;

namespace {
// Drives the interface through simulated keys, clicks and touches, then checks both what is shown
// and the state behind it. Most of the tests start play, open a menu or settings screen, and read
// the result from the HUD, the game model or the player's inventory. Settings are written while
// their screen is open, but the HUD, camera and save list are checked after Escape has closed it,
// because the return applies them. Screen rectangles are in pixels while anchored positions are in
// canvas units, so the two are not compared directly.
class InPlayHud : public InPlay {};
class InPlayTouch : public InPlay {};
} // namespace

TEST_F(InPlayHud, theSettingsOpenFromTheOptionsMenuAndTheirReturnAppliesTheOriginalHudShape) {
    // The pixel figures below hold for this size alone: 540 / 200 gives the scale of 2.7.
    SetScreenSize(960, 540);
    QuickStart();
    Key(engine::KeyCode::Escape);
    ASSERT_TRUE(Shown("OptionsMenu"));
    Click("SettingsMenu");
    ASSERT_TRUE(Shown("_fov")) << "the settings screen";
    EXPECT_TRUE(Game::NavigatorHolder::HasAnyView());
    EXPECT_EQ(Character::InteractionMode, 0) << "the game waits in its options mode";

    EXPECT_FALSE(GameModel::CurrentModel().PreferOriginalHud);
    const engine::Rect before = RectOf("HudRoot");
    EXPECT_FALSE(Shown("HudBarLeft"));
    Click("_prserveHudAspectRatioToggle");
    // The click changes the setting in the model at once; the new shape is checked after the
    // screen has closed.
    ASSERT_TRUE(GameModel::CurrentModel().PreferOriginalHud);
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(Game::NavigatorHolder::HasAnyView()) << "Escape closes the settings screen";
    EXPECT_TRUE(Shown("HudBarLeft") && Shown("HudBarRight")) << "the black bars";
    const engine::Rect after = RectOf("HudRoot");
    // The HUD canvas shows 355.6 by 200 units at 2.7 pixels each: the root grows from 320 by 200 units to 320 by
    // 240 in the middle, with 17.8 units of bar on either side.
    EXPECT_NEAR(before.height, 540.0f, 1.0f);
    // 320 units at 2.7 are 864 pixels and 240 are 648. The root is thus taller than the screen by
    // 54 pixels at top and bottom, while (960 - 864) / 2 leaves 48 for each bar, the right one
    // starting at 912.
    EXPECT_NEAR(after.width, 864.0f, 1.0f);
    EXPECT_NEAR(after.height, 648.0f, 1.0f);
    EXPECT_NEAR(after.center().x, 480.0f, 1.0f);
    EXPECT_NEAR(after.center().y, 270.0f, 1.0f);
    EXPECT_NEAR(RectOf("HudBarLeft").width, 48.0f, 1.0f);
    EXPECT_NEAR(RectOf("HudBarRight").x, 912.0f, 1.0f);
    EXPECT_TRUE(Picture("inplay_original_hud"));
}

TEST_F(InPlayHud, theSettingsReturnAppliesTheViewAngleAndTheNumberOfSaveSlots) {
    // A fatal failure inside a helper returns from that helper alone; the macro ends the test too,
    // before it touches a scene that did not start.
    ASSERT_NO_FATAL_FAILURE(QuickStart());
    Key(engine::KeyCode::Escape);
    Click("SettingsMenu");
    // Clicks the field, removes up to four old characters and types the new value, so the text
    // does not run on from the old one.
    const auto retype = [this](const char* field, const std::string& text) {
        Click(field);
        for (int i = 0; i < 4; ++i) {
            Key(engine::KeyCode::Backspace);
        }
        Type(text);
    };
    retype("_fov", "90");
    retype("_maxSavesCountInput", "6");
    ASSERT_EQ(GameModel::CurrentModel().MaxSavesCount, 6);
    Key(engine::KeyCode::Escape);
    ASSERT_FALSE(Game::NavigatorHolder::HasAnyView());
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_FLOAT_EQ(engine::Camera::main()->fieldOfView, 90.0f) << "the view's angle";
    Click("SaveMenu");
    auto& options = *GKHUD::instance->InteractionControlGK1->OptionsMenu->GetComponent<OptionsMenuControl>();
    ASSERT_TRUE(options.SaveSlotsContent);
    // The list holds one child for each slot, so its child count must match the number typed.
    EXPECT_EQ(options.SaveSlotsContent->transform().children().size(), 6u) << "the save list, rebuilt";
}

TEST_F(InPlayHud, theTitleShowsTheDeveloperButtonsOfTheDevelopmentEnvironmentAndPlayBlanksTheSystemCursor) {
    StartAtTitle();
    // Inside the development environment: the quick start and the editor switch show, the restart does not.
    EXPECT_TRUE(Shown("SpeedStartButton"));
    ASSERT_TRUE(Shown("EditorButton"));
    EXPECT_EQ(GKHUD::instance->editorButtonLabel->text(), "Enable Editor");
    EXPECT_FALSE(Shown("RestartGameSceneButton"));
    CreateCharacterAtTitle("Ama");
    ASSERT_NE(GKHUD::instance, nullptr);
    ASSERT_NE(GKHUD::instance->CursorIconBlank, nullptr);
    // Compares the image itself, not its look: the system cursor must be the very texture the HUD
    // holds. The next check samples one pixel of it for transparency.
    EXPECT_EQ(engine::InputSystem::cursorImage(), GKHUD::instance->CursorIconBlank);
    EXPECT_EQ(GKHUD::instance->CursorIconBlank->GetPixel32(3, 3).a, 0) << "blank";
}

TEST_F(InPlayTouch, aDragLooksAndATapInMouseLookActsOnTheView) {
    QuickStart();
    // A finger on the screen: touch input. Mouse look on from its on-screen button.
    Tap({400.0f, 20.0f});
    ASSERT_EQ(Game::InputManager::CurrentInputType(), Game::InputManager::InputType::Touch);
    GKCharacter& player = *GKCharacter::Instance;
    ASSERT_TRUE(player.MouseLookEnabled) << "desktop play began in mouse look";
    // The button is a toggle. Tapping it twice proves both directions and leaves mouse look on,
    // which the drag below needs.
    TapOn("MouseLookButton");
    ASSERT_FALSE(player.MouseLookEnabled) << "the on-screen E button";
    TapOn("MouseLookButton");
    ASSERT_TRUE(player.MouseLookEnabled);

    const glm::vec2 view = RectOf("MainWindow").center();
    const float heading = player.transform().eulerAngles().y;
    TouchDown(view);
    EXPECT_EQ(engine::ui::EventSystem::current()->hoveredObject(), Named("TouchCamera")) << "the touch-look area";
    // 12 pixels, then 3: look values of 2.4 and 0.6 at a touch sensitivity of 15 turn the body 45 degrees.
    TouchMove(view + glm::vec2(12.0f, 0.0f));
    // Positions are absolute, so this second move adds 3 pixels to the first 12. At 0.2 a pixel
    // the look values sum to 3.0, and 3.0 * 15 is 45 degrees.
    TouchMove(view + glm::vec2(15.0f, 0.0f));
    TouchUp(view + glm::vec2(15.0f, 0.0f));
    // Adding 720 keeps the difference positive for fmod across the wrap: from 350 to 35 degrees
    // gives 405, then 45. A turn the other way gives 315, which the next line folds to 45, so the
    // direction does not matter.
    const float turned = std::fmod(player.transform().eulerAngles().y - heading + 720.0f, 360.0f);
    EXPECT_NEAR(std::min(turned, 360.0f - turned), 45.0f, 1.0f) << "the drag turned the view";

    Step(60); // past any cool-down
    // Cleared by hand, so that finding it set afterwards shows that the tap did it.
    WindowDetect::CursorInMainWindow = false;
    Tap(view);
    EXPECT_TRUE(WindowDetect::CursorInMainWindow) << "the tap reached the view";
}

TEST_F(InPlayHud, aWidgetDraggedInTheFullScreenViewKeepsThatPlaceAndItsClassicOne) {
    ASSERT_NO_FATAL_FAILURE(QuickStart());
    Key('e'); // mouse look off: the pointer is free
    // A reference to the live component, so each later read gives the place the current layout has
    // put it in.
    auto& flask = *Named("FlaskHealth")->GetComponent<engine::ui::RectTransform>();
    const glm::vec2 classic = flask.anchoredPosition();
    const glm::vec2 from = RectOf("FlaskHealth").center();
    PressAt(from);
    MoveMouse(from + glm::vec2(30.0f, 0.0f));
    MoveMouse(from + glm::vec2(60.0f, 20.0f));
    ReleaseAt(from + glm::vec2(60.0f, 20.0f));
    const glm::vec2 dragged = flask.anchoredPosition();
    // The pointer moved 60 pixels but this is in canvas units, so the test asks for a clear shift
    // and keeps the exact place for the last comparison.
    ASSERT_GT(dragged.x, classic.x + 10.0f) << "dragged in the full-screen view";

    // Starts and ends in play: the first Escape opens the options menu, and the last two close the
    // settings and then the menu. Leaving the menu open would make the next call's first Escape
    // close it.
    const auto toggleOriginalHud = [this] {
        Key(engine::KeyCode::Escape);
        Click("SettingsMenu");
        Click("_prserveHudAspectRatioToggle");
        Key(engine::KeyCode::Escape);
        Key(engine::KeyCode::Escape); // and the options menu
    };
    toggleOriginalHud();
    ASSERT_TRUE(GameModel::CurrentModel().PreferOriginalHud);
    EXPECT_EQ(flask.anchoredPosition(), classic) << "the classic HUD puts it back";
    toggleOriginalHud();
    EXPECT_EQ(flask.anchoredPosition(), dragged) << "the full-screen view remembers the player's place";
}

TEST_F(InPlayHud, aMiddleClickOnABackpackSlotNamesItsObjectForAMoment) {
    ASSERT_NO_FATAL_FAILURE(QuickStart());
    Key('e');
    ObjectInteraction* sword = nullptr;
    for (engine::Transform* child : GameWorldController::DynamicObjectMarker()->transform().children()) {
        auto* object = child->sceneObject().GetComponent<ObjectInteraction>();
        if (object && object->item_id == 5) {
            sword = object;
        }
    }
    ASSERT_NE(sword, nullptr) << "the longsword of the start room";
    PlayerInventory& inventory = *GKCharacter::Instance->playerInventory;
    // Places the sword straight into the inventory, without picking it up. Slot index 11 is the
    // widget named BackPack_Slot_0.
    inventory.SetObjectAtSlot(11, sword); // the first backpack slot
    inventory.Refresh();
    ScrollController& scroll = *GKHUD::instance->MessageScroll;
    // Kept to show that the name replaces the scroll's text for a while and that the same text
    // then returns.
    const std::string before = scroll.output();
    MoveMouse(RectOf("BackPack_Slot_0").center());
    // Button 2 is the middle one.
    ClickAt(RectOf("BackPack_Slot_0").center(), 2);
    EXPECT_NE(scroll.output(), before);
    EXPECT_NE(scroll.output().find("sword"), std::string::npos) << scroll.output();
    Step(80);
    EXPECT_EQ(scroll.output(), before) << "the scroll comes back";
}

TEST_F(InPlayHud, restoringASaveFromTheOptionsMenuShowsThePlayersOwnBackpack) {
    ASSERT_NO_FATAL_FAILURE(QuickStart());
    auto& options = *GKHUD::instance->InteractionControlGK1->OptionsMenu->GetComponent<OptionsMenuControl>();
    // Clicks the first entry of a save list. The assertion leaves just this lambda, as in any
    // helper, and guards the access to the first child.
    const auto clickFirst = [this](const engine::Ref<engine::SceneObject>& content) {
        ASSERT_TRUE(content && !content->transform().children().empty());
        // The entries may have been built since the last layout, so the canvases are laid out
        // before a rectangle is read from one.
        engine::ui::Canvas::UpdateAll(ScreenWidth(), ScreenHeight());
        ClickAt(content->transform().children()[0]->sceneObject().GetComponent<engine::ui::RectTransform>()
                    ->screenRect()
                    .center());
    };
    Key(engine::KeyCode::Escape);
    Click("SaveMenu");
    clickFirst(options.SaveSlotsContent);
    Type("Before");
    Key(engine::KeyCode::Return);
    ASSERT_FALSE(Shown("OptionsMenu")) << "saved";

    // As if a bag had been opened into the backpack row.
    auto& panel = *GKHUD::instance->ContainerOpened->GetComponent<ContainerOpened>();
    // The three parts are switched on directly, so the restore has something to hide; if they were
    // already hidden, the check below would pass without it.
    for (const auto& part : {panel.BackpackBg, panel.InvUp, panel.InvDown}) {
        ASSERT_TRUE(part);
        part->SetActive(true);
    }
    Key(engine::KeyCode::Escape);
    Click("RestoreMenu");
    clickFirst(options.RestoreSaveSlotsContent);
    Step(10);
    EXPECT_FALSE(panel.BackpackBg->activeSelf() || panel.InvUp->activeSelf() || panel.InvDown->activeSelf())
        << "the opened-container panel's row background and arrows are hidden";
    PlayerInventory& inventory = *GKCharacter::Instance->playerInventory;
    // The restore must also lead back to the player's own container, with the panel's picture set
    // to the inventory's Blank texture.
    EXPECT_EQ(inventory.currentContainer, inventory.playerContainer.get());
    EXPECT_EQ(GKHUD::instance->ContainerOpened->GetComponent<engine::ui::Image>()->texture(), inventory.Blank);
}
