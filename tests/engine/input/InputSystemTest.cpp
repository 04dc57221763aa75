#include "engine/input/InputSystem.h"

#include "EngineTest.h"

#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

using engine::InputEvent;
using engine::InputEventType;
using engine::InputSystem;
namespace KeyCode = engine::KeyCode;

class InputSystemTest : public EngineTest {};

TEST_F(InputSystemTest, aKeyIsNewsForTheFrameThatFirstSeesItAndHeldUntilReleased) {
    const auto& keyboard = InputSystem::keyboard();
    InputSystem::Queue(InputEvent::Key(KeyCode::A + 16, true)); // q
    Frames(1);
    EXPECT_TRUE(keyboard.WasPressedThisFrame(113));
    EXPECT_TRUE(keyboard.IsPressed(113));
    EXPECT_TRUE(keyboard.anyKeyPressed());
    Frames(1);
    EXPECT_FALSE(keyboard.WasPressedThisFrame(113));
    EXPECT_TRUE(keyboard.IsPressed(113));

    InputSystem::Queue(InputEvent::Key(113, false));
    InputSystem::Queue(InputEvent::Key(KeyCode::Space, true));
    InputSystem::Queue(InputEvent::Key(KeyCode::Space, false));
    Frames(1);
    EXPECT_TRUE(keyboard.WasReleasedThisFrame(113));
    EXPECT_FALSE(keyboard.IsPressed(113));
    EXPECT_TRUE(keyboard.WasPressedThisFrame(KeyCode::Space)) << "a tap within one frame shows both edges";
    EXPECT_TRUE(keyboard.WasReleasedThisFrame(KeyCode::Space));
    EXPECT_FALSE(keyboard.IsPressed(KeyCode::Space));
    EXPECT_FALSE(keyboard.IsPressed(-1));
    EXPECT_FALSE(keyboard.IsPressed(100000));
}

TEST_F(InputSystemTest, mouseMotionAndWheelAddUpPerFrameAndTextArrivesWithItsFrame) {
    const auto& mouse = InputSystem::mouse();
    InputSystem::Queue(InputEvent::MouseMove({10, 20}, {3, -1}));
    InputSystem::Queue(InputEvent::MouseMove({15, 22}, {5, 2}));
    InputSystem::Queue(InputEvent::MouseButton(1, true, {15, 22}));
    InputSystem::Queue(InputEvent::MouseWheel({0, 2}));
    InputSystem::Queue(InputEvent::Text("h\xc3\xa9"));
    InputSystem::Queue(InputEvent::Text("!"));
    Frames(1);
    EXPECT_EQ(mouse.position, glm::vec2(15, 22));
    EXPECT_EQ(mouse.delta, glm::vec2(8, 1));
    EXPECT_EQ(mouse.scroll, glm::vec2(0, 2));
    EXPECT_TRUE(mouse.button(engine::MouseButton::Right).WasPressedThisFrame());
    EXPECT_EQ(InputSystem::frameText(), "h\xc3\xa9!");
    EXPECT_EQ(InputSystem::frameEvents().size(), 6u);
    Frames(1);
    EXPECT_EQ(mouse.delta, glm::vec2(0));
    EXPECT_EQ(mouse.scroll, glm::vec2(0));
    EXPECT_EQ(mouse.position, glm::vec2(15, 22));
    EXPECT_TRUE(mouse.button(engine::MouseButton::Right).IsPressed());
    EXPECT_EQ(InputSystem::frameText(), "");

    EXPECT_FALSE(InputSystem::IsTextInputActive());
    InputSystem::StartTextInput();
    EXPECT_TRUE(InputSystem::IsTextInputActive());
    InputSystem::StopTextInput();
    EXPECT_FALSE(InputSystem::IsTextInputActive());
    EXPECT_FALSE(InputSystem::HasScreenKeyboardSupport()) << "headless has no on-screen keyboard";
}
