/*
 * Checks how move, jump and touch input turn into motion of the first-person body. The fixture
 * builds a body whose controller writes its request into the motor; the tests set an input type,
 * feed actions, on-screen keys or the stick, run frames and read the motor or the body's position
 * back. The touch camera is driven by hand without a scene. The last test follows the gamepad
 * cursor through input type changes, clamping and key rebinding. The input type must be set before
 * the input is read, as it decides which source counts.
 */
#include "shell/FirstPersonController.h"

#include "EngineTest.h"
#include "player/GKCharacter.h"
#include "shell/FPSInputControllerC.h"
#include "shell/InputManager.h"
#include "shell/ScreenControlsManager.h"
#include "shell/TouchCamera.h"
#include "shell/VirtualMouseUI.h"

#include "engine/input/InputAction.h"
#include "engine/input/VirtualMouseInput.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using namespace Hollowmark;
using Game::InputManager;

// The expected length is the input's length, cut to 1, then squared and multiplied by the speed.
// Half a stick at speed 1 gives 0.5 * 0.5 * 1 = 0.25.
TEST(FPSInputControllerC, moveRequestsAreScaledToTheSpeedAndQuadraticallySlowerWhenShort) {
    struct Case {
        glm::vec3 input;
        float speed;
        float length;
    };
    const Case cases[] = {
        {{0, 0.5f, 0}, 2, 2 * 0.25f}, // no keys down: the vertical 0.5 alone
        {{0, 0.5f, 1}, 2, 2},         // full forward: 1.118 is cut to 1
        {{0, 0, 0.5f}, 1, 0.25f},     // half a stick
        {{3, 0, 4}, 1, 1},            // longer than 1: full speed
        {{0, 0, 0}, 5, 0},            // nothing stays nothing
    };
    for (const Case& c : cases) {
        const glm::vec3 v = Game::FPSInputControllerC::ScaledMove(c.input, c.speed);
        EXPECT_NEAR(glm::length(v), c.length, 1e-5f);
        // A zero vector cannot be normalized, so the direction is compared only where some motion
        // is expected.
        if (c.length > 0.0f) {
            EXPECT_NEAR(glm::dot(glm::normalize(v), glm::normalize(c.input)), 1.0f, 1e-5f) << "direction kept";
        }
    }
}

namespace {

class FirstPerson : public EngineTest {
protected:
    FirstPerson() {
        for (const char* name : {"Move", "Jump"}) {
            engine::InputActions::Add(name);
        }
        Scene().CreateObject("InputManager").AddComponent<InputManager>();
        body = &Scene().CreateObject("Gronk");
        body->AddComponent<engine::CharacterController>();
        motor = &body->AddComponent<engine::CharacterMotor>();
        player = &body->AddComponent<GKCharacter>();
        player->MoveSpeed = 1.0f;
        body->AddComponent<Game::FPSInputControllerC>();
        controller = &body->AddComponent<Game::FirstPersonController>();
        // The controller writes its request into the motor's public fields, so the tests can read
        // it there although the motor is disabled.
        motor->enabled(false);
        player->enabled(false);
        body->transform().eulerAngles({0.0f, 90.0f, 0.0f}); // facing east
    }
    engine::SceneObject* body;
    engine::CharacterMotor* motor;
    GKCharacter* player;
    Game::FirstPersonController* controller;
};

} // namespace

TEST_F(FirstPerson, keyboardMovementBecomesTheMotorsWorldRequestAndSpaceItsJump) {
    InputManager::SetCurrentInputType(InputManager::InputType::KeyboardMouse);
    engine::InputActions::FindAction("Move")->SetValue({0.0f, 1.0f});
    engine::InputActions::FindAction("Jump")->Press();
    Frames(1);
    const glm::vec3 wanted = motor->inputMoveDirection;
    // The request is (0, 0.5, 1) before turning, with length sqrt(1.25) = 1.118. Cut to 1 it has
    // 0.894 along the view and 0.447 upwards, and the yaw of 90 degrees puts the forward part on
    // world x.
    EXPECT_NEAR(wanted.x, 1.0f / std::sqrt(1.25f), 1e-4f) << "forward is east";
    EXPECT_NEAR(wanted.y, 0.5f / std::sqrt(1.25f), 1e-4f) << "the vertical part goes along";
    EXPECT_NEAR(wanted.z, 0.0f, 1e-4f);
    EXPECT_TRUE(motor->inputJump);
    // The action is released first, so the jump seen next can come only from the on-screen key.
    engine::InputActions::FindAction("Jump")->Release();
    Game::ScreenControlsManager::OnKeyDown(32);
    Frames(1);
    EXPECT_TRUE(motor->inputJump) << "the on-screen Space button holds the jump";
    Game::ScreenControlsManager::OnKeyUp(32);
    Frames(1);
    EXPECT_FALSE(motor->inputJump);
}

TEST_F(FirstPerson, underTouchOnlyTheStickMovesAndOnlyOnceTouched) {
    InputManager::SetCurrentInputType(InputManager::InputType::Touch);
    engine::InputActions::FindAction("Move")->SetValue({0.0f, 1.0f});
    Frames(1);
    EXPECT_EQ(motor->inputMoveDirection, glm::vec3(0.0f)) << "the move action is ignored under touch";
    controller->OnJoystickMoved(glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(motor->inputMoveDirection, glm::vec3(0.0f)) << "the stick was never touched";
    // The call without a position marks the stick as touched; until then positions are ignored.
    // The call with a position writes the motor's request at once, without a frame in between.
    controller->OnJoystickMoved();
    controller->OnJoystickMoved(glm::vec2(0.0f, 1.0f));
    EXPECT_GT(motor->inputMoveDirection.x, 0.8f);
}

TEST_F(FirstPerson, noClipMovesTheBodyItselfThreeTimesTheRequestPerSecond) {
    player->NoClipEnabled(true);
    EXPECT_FALSE(body->GetComponent<engine::CharacterController>()->detectCollisions());
    InputManager::SetCurrentInputType(InputManager::InputType::KeyboardMouse);
    engine::InputActions::FindAction("Move")->SetValue({0.0f, 0.5f}); // half forwards
    Frames(10, 0.1f);
    // Half a stick squares to 0.25, times 3 units per second over ten frames of 0.1 s makes 0.75.
    // A vertical 0.5 in the request would lengthen it and change this result too.
    EXPECT_NEAR(body->transform().position().x, 0.25f * 3.0f, 1e-3f);
    EXPECT_NEAR(body->transform().position().y, 0.0f, 1e-5f) << "no vertical part in no-clip";
    player->NoClipEnabled(false);
    EXPECT_TRUE(body->GetComponent<engine::CharacterController>()->detectCollisions());
}

TEST(TouchCamera, aTrackedDragGivesTheLookForOneFrameAndOtherFingersAreIgnored) {
    Game::TouchCamera touch;
    touch.OnPointerDown(3, {0.0f, 0.0f});
    touch.OnDrag(3, {50.0f, -10.0f});
    // The drag of (50, -10) arrives scaled by a fifth.
    EXPECT_EQ(touch.CurrentTouchDelta, glm::vec2(10.0f, -2.0f));
    touch.OnDrag(4, {500.0f, 500.0f});
    EXPECT_EQ(touch.CurrentTouchDelta, glm::vec2(10.0f, -2.0f)) << "a second finger";
    // The object is in no scene, so the end of the frame is played by hand; it clears the delta
    // but keeps the tracked finger.
    touch.LateUpdate();
    EXPECT_EQ(touch.CurrentTouchDelta, glm::vec2(0.0f)) << "a resting finger does not turn the view";
    // Lifting a finger that is not tracked must not end the tracking of finger 3.
    touch.OnPointerUp(4);
    EXPECT_EQ(touch._pointerId, 3);
    touch.OnPointerUp(3);
    EXPECT_EQ(touch._pointerId, Game::TouchCamera::DefaultPointerId);
    touch.OnDrag(4, {5.0f, 0.0f});
    EXPECT_EQ(touch._pointerId, 4) << "a drag with no tracked touch starts tracking";
}

class VirtualMouse : public EngineTest {};

TEST_F(VirtualMouse, theCursorShowsForGamepadOnlyAndStaysOnScreen) {
    engine::SceneObject& cursor = Scene().CreateObject("VirtualMouse");
    auto& mouse = cursor.AddComponent<engine::VirtualMouseInput>();
    auto& ui = Scene().CreateObject("VirtualMouseUI").AddComponent<Game::VirtualMouseUI>();
    ui.virtualMouseInput = &mouse;
    InputManager::SetCurrentInputType(InputManager::InputType::Gamepad);
    Frames(1);
    EXPECT_TRUE(cursor.activeSelf());
    InputManager::SetCurrentInputType(InputManager::InputType::Touch);
    // Leaving the gamepad hides the cursor at once, with no frame run.
    EXPECT_FALSE(cursor.activeSelf());
    InputManager::SetCurrentInputType(InputManager::InputType::Gamepad);
    // Both coordinates start outside the screen: x goes from -40 to 0 and y from height + 10 to
    // height. The frame has zero length, so no time passes while the position is clamped.
    mouse.position = {-40.0f, static_cast<float>(engine::Screen::height) + 10.0f};
    Frames(1, 0.0f);
    EXPECT_EQ(mouse.position, glm::vec2(0.0f, static_cast<float>(engine::Screen::height)));

    ui.OnKeyRebindStarted(true);
    EXPECT_FALSE(cursor.activeSelf());
    ui.OnKeyRebindStarted(false);
    // After 0.05 s the cursor is still hidden; two more frames bring the total to 0.15 s, past the
    // delay. The exact 0.1 s is left unchecked, where rounding could decide.
    Frames(1, 0.05f);
    EXPECT_FALSE(cursor.activeSelf());
    Frames(2, 0.05f);
    EXPECT_TRUE(cursor.activeSelf()) << "back 0.1 s after the rebinding overlay closes";
}
