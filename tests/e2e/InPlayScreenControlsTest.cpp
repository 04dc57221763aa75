// The on-screen controls in play: their layout editor reached from the settings screen, and the key buttons read
// by the code that reacts to their keys.
#include "InPlay.h"

#include "TestSupport.h"
#include "core/GameModel.h"
#include "player/Character.h"
#include "shell/InputManager.h"
#include "shell/NavigatorHolder.h"
#include "player/GKCharacter.h"

#include "engine/scene/Transform.h"

#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

using namespace Hollowmark;

namespace {
class InPlayScreenControls : public InPlay {};
} // namespace

// Two sets of buttons are compared throughout: those under ScreenControls, which the game uses,
// and those under ControlCopies, which the editor moves about. An edit touches only the copy at
// first, and closing the editor carries it over to the game's control.
TEST_F(InPlayScreenControls, theLayoutEditorOpensFromTheSettingsAndItsEditsReachTheGameWhenItCloses) {
    ASSERT_NO_FATAL_FAILURE(QuickStart());
    // Under touch input, where the on-screen controls show, all by touch.
    Tap({400.0f, 20.0f});
    ASSERT_TRUE(Shown("ScreenControls/JumpButton"));
    TapOn("InteractionControlGK1/Mode_0"); // the options mode
    TapOn("SettingsMenu");
    TapOn("_configureScreenControlsButton");
    ASSERT_TRUE(Shown("ScreenControlsConfigurator")) << "the editor's view";
    ASSERT_TRUE(Shown("ControlCopies/JumpButton")) << "the copy of the jump button";
    // Both rectangles are values taken before the drag. They stay as the baseline for the checks
    // below, while RectOf has to be called again to see a change.
    const engine::Rect game = RectOf("ScreenControls/JumpButton");
    const engine::Rect copy = RectOf("ControlCopies/JumpButton");
    EXPECT_EQ(game, copy) << "the copy lies where the control does";
    EXPECT_TRUE(Picture("inplay_screen_controls_editor"));

    // Dragged to the middle of the screen's left half, then made larger.
    const glm::vec2 to{200.0f, 300.0f};
    // The finger goes down on the copy's exact centre, so no grip offset enters the result:
    // released at x 200, the copy should have its centre within 1 of x 200.
    TouchDown(copy.center());
    TouchMove(copy.center() + glm::vec2(-20.0f, 0.0f));
    TouchMove(to);
    TouchUp(to);
    EXPECT_NEAR(RectOf("ControlCopies/JumpButton").center().x, to.x, 1.0f);
    EXPECT_EQ(RectOf("ScreenControls/JumpButton"), game) << "the game's control waits for the editor to close";
    TapOn("_sizePlusBtn");
    // Read only after the size button, since this is the final state that the game's control has
    // to match once the editor closes.
    const engine::Rect edited = RectOf("ControlCopies/JumpButton");
    EXPECT_GT(edited.width, copy.width);

    // The editor's button is _backBtn, while the settings screen below it has _backButton.
    TapOn("_backBtn");
    EXPECT_FALSE(Shown("ScreenControlsConfigurator"));
    EXPECT_TRUE(Shown("_fov")) << "back on the settings screen";
    const engine::Rect moved = RectOf("ScreenControls/JumpButton");
    EXPECT_NEAR(moved.center().x, edited.center().x, 1.0f);
    EXPECT_NEAR(moved.center().y, edited.center().y, 1.0f);
    EXPECT_NEAR(moved.width, edited.width, 0.5f);
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(Game::NavigatorHolder::HasAnyView());
}

TEST_F(InPlayScreenControls, theyShowUnderTouchUnlessTheSettingsHideThemFromTheirReturnOn) {
    ASSERT_NO_FATAL_FAILURE(QuickStart());
    // This has to come before the first tap, because the tap itself switches the input to touch.
    EXPECT_FALSE(Shown("ScreenControls/JumpButton")) << "keys and a mouse: no on-screen controls";
    Tap({400.0f, 20.0f});
    ASSERT_TRUE(Shown("ScreenControls/JumpButton")) << "a finger on the screen shows them";

    TapOn("InteractionControlGK1/Mode_0");
    TapOn("SettingsMenu");
    TapOn("_hideScreenControlsToggle");
    // The setting changes at once, but the controls follow only when the screen closes, so the two
    // are checked apart.
    ASSERT_TRUE(GameModel::CurrentModel().HideScreenControls);
    EXPECT_TRUE(Shown("ScreenControls/JumpButton")) << "until the settings screen closes";
    TapOn("_backButton");
    ASSERT_FALSE(Game::NavigatorHolder::HasAnyView());
    EXPECT_FALSE(Shown("ScreenControls/JumpButton")) << "hidden on the return to the game";

    // No tap on Mode_0 this time: the options menu opened above is still up after the settings
    // screen closes.
    TapOn("SettingsMenu");
    TapOn("_hideScreenControlsToggle");
    TapOn("_backButton");
    EXPECT_TRUE(Shown("ScreenControls/JumpButton")) << "shown again once the setting is off";
    Key('w');
    EXPECT_FALSE(Shown("ScreenControls/JumpButton")) << "a key press goes back to keys and a mouse";
}

TEST_F(InPlayScreenControls, theJumpAndFlyButtonsMoveThePlayerUpAndDown) {
    ASSERT_NO_FATAL_FAILURE(QuickStart());
    Tap({400.0f, 20.0f});
    // A reference, so each position() below reads the current height, while ground, before and up
    // keep the heights of their moments.
    engine::Transform& body = GKCharacter::Instance->transform();
    // Looks the button up at each call, then keeps the finger on it for the given number of
    // frames.
    const auto hold = [this](const char* button, int frames) {
        const glm::vec2 at = RectOf(button).center();
        TouchDown(at);
        Step(frames);
        TouchUp(at);
    };
    const float ground = body.position().y;
    const glm::vec2 jump = RectOf("JumpButton").center();
    // Pressed by hand and not through hold, because the height is checked while the finger is
    // still down.
    TouchDown(jump);
    Step(6);
    EXPECT_GT(body.position().y, ground + 0.1f) << "off the ground";
    TouchUp(jump);
    Step(60);
    EXPECT_NEAR(body.position().y, ground, 0.05f) << "and down again";

    // Through walls and floors, from the settings: the fly keys lift and lower the player.
    TapOn("InteractionControlGK1/Mode_0");
    TapOn("SettingsMenu");
    TapOn("_noclipMode");
    TapOn("_backButton");
    TapOn("ReturnMenu");
    ASSERT_TRUE(GameModel::CurrentModel().NoClipEnable);
    // Measured afresh, as the landing check lets the body rest up to 0.05 away from ground.
    const float before = body.position().y;
    hold("FlyUpButton", 20);
    const float up = body.position().y;
    EXPECT_GT(up, before + 0.5f);
    hold("FlyDownButton", 10);
    // Compared with the top of the climb, not with the start: 10 frames down need not undo 20
    // frames up.
    EXPECT_LT(body.position().y, up - 0.2f);
}

TEST_F(InPlayScreenControls, theKeyButtonsAreReadByTheCodeOfTheirKeys) {
    ASSERT_NO_FATAL_FAILURE(QuickStart());
    Tap({400.0f, 20.0f});
    ASSERT_EQ(Game::InputManager::CurrentInputType(), Game::InputManager::InputType::Touch);
    TapOn("ShowExtraButtons");
    ASSERT_TRUE(Shown("F4Button"));
    TapOn("F4Button"); // the look mode's key
    // Look is checked before use, so the second check cannot pass on a mode left by the first
    // button.
    EXPECT_EQ(Character::InteractionMode, Character::InteractionModeLook);
    TapOn("F6Button"); // the use mode's key
    EXPECT_EQ(Character::InteractionMode, Character::InteractionModeUse);
    // Created before the tap, so that the line the tap logs falls within the capture.
    testing_support::LogCapture log;
    TapOn("TrackButton");
    EXPECT_TRUE(log.Contains("Track test = ")) << "T rolls tracking";
}
