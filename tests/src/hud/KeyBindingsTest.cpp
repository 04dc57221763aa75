/*
 * Checks the default key codes of the command bindings and how the interaction shortcuts behave in
 * a built game scene. The fixture builds the scene and runs a frame, then the test queues key
 * presses and reads the static interaction mode after each. Rebinding the F3 action must move
 * picking up to the new key and take it off the old one.
 */
#include "hud/KeyBindings.h"

#include "EngineTest.h"
#include "TestSupport.h"
#include "hud/GKHUD.h"
#include "hud/InteractionModeControl.h"
#include "player/Character.h"
#include "world/GameScene.h"

#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

using namespace Hollowmark;
using engine::InputEvent;

TEST(KeyBindingsDefaults, nameTheGamesCommandKeys) {
    const KeyBindings keys;
    const std::pair<int, int> table[] = {
        {keys.FlyUp, 114},
        {keys.FlyDown, 118},
        {keys.ToggleMouseLook, 101},
        {keys.TrackSkill, 116},
        {keys.InteractionOptions, 282},
        {keys.InteractionTalk, 283},
        {keys.InteractionPickup, 284},
        {keys.InteractionLook, 285},
        {keys.InteractionAttack, 286},
        {keys.InteractionUse, 287},
    };
    for (const auto& [field, code] : table) {
        EXPECT_EQ(field, code);
    }
}

class KeyBindingsTest : public EngineTest {
protected:
    KeyBindingsTest() {
        GameScene::Build(Scene());
        Frames(1); // play starts at the title menu and applies the bindings
    }
    // Members are constructed before the constructor body runs, so this folder exists by the time
    // the scene is built.
    testing_support::StartableGameFolder game;
    // The release is queued but gets no frame of its own. Run a frame before tapping the same key
    // again, or the release and the new press fall into one frame.
    void Tap(int keyCode) {
        engine::InputSystem::Queue(InputEvent::Key(keyCode, true));
        Frames(1);
        engine::InputSystem::Queue(InputEvent::Key(keyCode, false));
    }
};

TEST_F(KeyBindingsTest, theF3KeyPicksUpOnBothPanelsAndFollowsItsActionWhenRebound) {
    ASSERT_TRUE(KeyBindings::instance && GKHUD::instance);
    GKHUD* hud = GKHUD::instance;
    for (const auto& panel : {hud->InteractionControlGK1, hud->InteractionControlGK2}) {
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(panel->ControlItems[i]->ShortCutKey, engine::KeyCode::F1 + i);
        }
    }
    Tap(engine::KeyCode::F1 + 2);
    EXPECT_EQ(Character::InteractionMode, Character::InteractionModePickup);
    Frames(1);
    Tap(engine::KeyCode::F1 + 2); // pressed again: back to the default mode
    EXPECT_EQ(Character::InteractionMode, Character::DefaultInteractionMode);

    engine::InputActions::FindAction("F3")->ApplyBindingOverride(0, "Keyboard/p");
    Frames(1);
    // The mode is already the default, so a key that still picked up would be seen to change it.
    Tap(engine::KeyCode::F1 + 2);
    EXPECT_EQ(Character::InteractionMode, Character::DefaultInteractionMode) << "F3 no longer picks up";
    Frames(1);
    Tap(engine::KeyCode::A + 15); // p
    EXPECT_EQ(Character::InteractionMode, Character::InteractionModePickup);
}
