/*
 * Checks the input manager on a small hand-made action set, pressing actions directly instead of
 * simulating devices. Key codes must answer through their actions, the input type must follow the
 * control scheme's name, and the mouse look components must turn the body and tilt the camera by
 * the current type's sensitivity.
 */
#include "shell/InputManager.h"

#include "EngineTest.h"
#include "core/GameModel.h"
#include "shell/MouseLook.h"

#include "engine/input/InputAction.h"

#include <gtest/gtest.h>

#include <vector>

using Hollowmark::Game::InputManager;
using Hollowmark::Game::MouseLook;
using Type = InputManager::InputType;

class InputManagerTest : public EngineTest {
protected:
    InputManagerTest() {
        // The set is incomplete on purpose for the last check of the first test: code 114 has a
        // row in the manager's table, but its action is not added here.
        for (const char* name : {"Escape", "CastSpell", "5", "Look"}) {
            engine::InputActions::Add(name);
        }
        Scene().CreateObject("InputManager").AddComponent<InputManager>();
    }
};

TEST_F(InputManagerTest, keyCodesAnswerThroughTheirActionsForOneFrame) {
    engine::InputActions::FindAction("CastSpell")->Press();
    Frames(1);
    EXPECT_TRUE(InputManager::OnKeyDown(113));
    EXPECT_TRUE(InputManager::IsPressed(113));
    EXPECT_FALSE(InputManager::OnKeyDown(27));
    Frames(1);
    EXPECT_FALSE(InputManager::OnKeyDown(113)) << "a press is news for one frame";
    EXPECT_TRUE(InputManager::IsPressed(113));

    engine::InputActions::FindAction("CastSpell")->Release();
    engine::InputActions::FindAction("5")->Press();
    engine::InputActions::FindAction("Escape")->Press();
    Frames(1);
    EXPECT_TRUE(InputManager::OnKeyUp(113));
    // The digit keys use their character codes, so 53 is '5'.
    EXPECT_TRUE(InputManager::OnKeyDown(53));
    EXPECT_TRUE(InputManager::EscapeKeyPressed());
    EXPECT_FALSE(InputManager::IsPressed(102)) << "codes outside the table are never pressed";
    EXPECT_FALSE(InputManager::OnKeyDown(114)) << "an action the set does not hold is never pressed";
}

TEST_F(InputManagerTest, theInputTypeFollowsExactSchemeNamesAndReportsChangesOnce) {
    EXPECT_TRUE(InputManager::IsTouchActive());
    EXPECT_EQ(InputManager::MousePosition(), glm::vec2(0.0f));
    std::vector<Type> reported;
    InputManager::OnInputTypeChanged.Add([&](Type type) { reported.push_back(type); });
    // Six names give three reports: the second "Gamepad" changes nothing, while "touch" in lower
    // case and the empty name match no scheme and are ignored.
    for (const char* scheme : {"Gamepad", "Gamepad", "touch", "", "KeyboardMouse", "Touch"}) {
        InputManager::ApplyControlScheme(scheme);
    }
    EXPECT_EQ(reported, (std::vector<Type>{Type::Gamepad, Type::KeyboardMouse, Type::Touch}));

    InputManager::ReportTouch({40.0f, 50.0f});
    EXPECT_EQ(InputManager::MousePosition(), glm::vec2(40.0f, 50.0f)) << "kept after the finger lifts";
}

TEST_F(InputManagerTest, mouseLookTurnsByTheSensitivityOfTheInputTypeAndHoldsTheTilt) {
    InputManager::SetCurrentInputType(Type::KeyboardMouse);
    auto& body = Scene().CreateObject("Body");
    auto& turn = body.AddComponent<MouseLook>();
    turn.axes = MouseLook::RotationAxes::MouseX;
    auto& camera = Scene().CreateObject("Camera", &body);
    auto& tilt = camera.AddComponent<MouseLook>();
    tilt.axes = MouseLook::RotationAxes::MouseXAndY; // behaves as the vertical one

    engine::InputActions::FindAction("Look")->SetValue({10.0f, 100.0f});
    Frames(1);
    // The mouse sensitivity is 0.3 degrees per unit, so a look of (10, 100) turns by 3 and tilts
    // by 30 in one frame.
    EXPECT_NEAR(body.transform().eulerAngles().y, 3.0f, 1e-4);
    EXPECT_NEAR(tilt._rotationY, 30.0f, 1e-4);
    // Five more frames would bring the tilt to 180, but it is held at 60. Looking up is a negative
    // turn about x, so the camera reads 360 - 60 = 300.
    Frames(5);
    EXPECT_EQ(tilt._rotationY, 60.0f);
    EXPECT_NEAR(camera.transform().localEulerAngles().x, 300.0f, 1e-3);

    Hollowmark::GameModel::CurrentModel().InvertXAxis = true;
    // The yaw is taken after the setting changes but before a frame runs, so the difference is
    // exactly one inverted step.
    const float before = body.transform().eulerAngles().y;
    Frames(1);
    EXPECT_NEAR(body.transform().eulerAngles().y, before - 3.0f, 1e-3);

    InputManager::SetCurrentInputType(Type::Gamepad);
    EXPECT_EQ(turn.GetSensitivityX(), 5.0f);
    InputManager::SetCurrentInputType(Type::Touch);
    EXPECT_EQ(tilt.GetSensitivityY(), 15.0f);
}
