/*
 * Drives the input manager with simulated device events and checks its answers to the static
 * queries the game makes. Events are queued, a frame delivers them to the actions and devices, and
 * the manager then reports key codes, pointer, movement and look according to the input type. That
 * type follows the device used last, or is set directly where a test wants one source. The later
 * tests cover rebinding, the rebind overlay's listener and the loss and replacement of the
 * manager's object. Actions and the input type are static and outlive that object, while its
 * subscribers do not.
 */
#include "shell/InputManager.h"

#include "EngineTest.h"
#include "core/GameModel.h"
#include "hud/KeyBindings.h"
#include "shell/GameInputActions.h"
#include "shell/GameobjectEventsProvider.h"
#include "shell/TouchCamera.h"

#include "engine/core/Prefs.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/PlayerInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::InputEvent;
using engine::InputEventType;
using engine::InputSystem;
using Hollowmark::Game::InputManager;
using Type = InputManager::InputType;

namespace {
// Takes lower-case letters only, since the key is found by the distance from 'a': 'q' is 16 places
// on, so the result is the key code A + 16.
InputEvent KeyEvent(char letter, bool down) {
    return InputEvent::Key(engine::KeyCode::A + (letter - 'a'), down);
}
} // namespace

// The input manager of the game scene: the game's action set, a player-input seat and the scene references.
class InputManagerDeviceTest : public EngineTest {
protected:
    InputManagerDeviceTest() {
        // The actions are added first, so the asset handed to the manager below already holds
        // them.
        Hollowmark::Game::AddGameInputActions();
        auto& object = Scene().CreateObject("InputManager");
        manager = &object.AddComponent<InputManager>();
        manager->_playerInput = &object.AddComponent<engine::PlayerInput>();
        manager->_playerInputActionAsset = &engine::InputActions::asset();
        auto& cursor = Scene().CreateObject("VirtualMouse");
        // This position is what the manager reports as the pointer under gamepad input.
        cursor.transform().position({300.0f, 200.0f, 0.0f});
        manager->_virtualMouse = &cursor;
        manager->_touchCamera = &Scene().CreateObject("TouchCamera").AddComponent<Hollowmark::Game::TouchCamera>();
    }
    // The gyroscope test switches this setting on in the shared model. Clearing it in the
    // destructor works even when an assertion ends a test early.
    ~InputManagerDeviceTest() override { Hollowmark::GameModel::CurrentModel().EnableGyroscope = false; }

    // A queued event has no effect until a frame runs, so the tests call Frames before they look
    // at the result. Events queued together arrive in the same frame.
    void Queue(const InputEvent& event) { InputSystem::Queue(event); }
    InputManager* manager;
    static constexpr int kPad = 4;
};

TEST_F(InputManagerDeviceTest, everyRowOfTheKeyCodeTableAnswersThroughItsOwnActionOnly) {
    struct Row {
        int keyCode;
        const char* action;
    };
    std::vector<Row> table = {
        {32, "Jump"},
        {323, "LeftMouseClick"},
        {324, "RightMouseClick"},
        {325, "MiddleMouseClick"},
        {282, "F1"},
        {283, "F2"},
        {284, "F3"},
        {285, "F4"},
        {286, "F5"},
        {287, "F6"},
        {27, "Escape"},
        {113, "CastSpell"},
        {116, "TrackSkill"},
        {114, "FlyUp"},
        {118, "FlyDown"},
        {101, "ToggleMouseLook"},
    };
    // The digits follow the sixteen rows above: digit 5 has key code 48 + 5 = 53 and sits in row
    // 16 + 5 = 21 of the manager's table. The action's name must be the digit itself.
    for (int digit = 0; digit <= 9; ++digit) {
        table.push_back({48 + digit, InputManager::ActionTable()[16 + digit].actionName});
        EXPECT_EQ(std::string(table.back().action), std::to_string(digit));
    }
    ASSERT_EQ(table.size(), 26u);
    for (const auto& row : table) {
        auto* action = engine::InputActions::FindAction(row.action);
        ASSERT_TRUE(action) << row.action;
        action->Press();
        Frames(1);
        std::vector<int> down;
        // The scan asks for every code, not just the expected one, so an action wired to two rows
        // shows up as a second entry.
        for (int code = 0; code < engine::KeyCode::Count; ++code) {
            if (InputManager::OnKeyDown(code)) {
                down.push_back(code);
            }
        }
        EXPECT_EQ(down, std::vector<int>{row.keyCode}) << row.action;
        EXPECT_TRUE(InputManager::IsPressed(row.keyCode));
        // The release is checked a frame later, and it also leaves the action idle before the next
        // row is pressed.
        action->Release();
        Frames(1);
        EXPECT_TRUE(InputManager::OnKeyUp(row.keyCode)) << row.action;
        EXPECT_FALSE(InputManager::IsPressed(row.keyCode));
    }

    // The game's command keys are all rows of the table.
    Hollowmark::KeyBindings keys;
    // A command whose code had no row could not be triggered through the manager, so new default
    // keys need a row as well.
    for (int code : {keys.FlyUp, keys.FlyDown, keys.ToggleMouseLook, keys.TrackSkill, keys.InteractionOptions,
                     keys.InteractionTalk, keys.InteractionPickup, keys.InteractionLook, keys.InteractionAttack,
                     keys.InteractionUse}) {
        EXPECT_TRUE(std::any_of(table.begin(), table.end(), [&](const Row& r) { return r.keyCode == code; })) << code;
    }
}

TEST_F(InputManagerDeviceTest, physicalKeysAndButtonsAnswerForOneFrameAndUnmappedCodesNever) {
    Queue(KeyEvent('q', true));
    Frames(1);
    EXPECT_TRUE(InputManager::OnKeyDown(113));
    EXPECT_TRUE(InputManager::IsPressed(113));
    Frames(1);
    EXPECT_FALSE(InputManager::OnKeyDown(113));
    EXPECT_TRUE(InputManager::IsPressed(113));
    // Three events share this frame: Q goes up while F and the right button go down. Mouse button
    // 1 answers as 324, one above the left button's 323.
    Queue(KeyEvent('q', false));
    Queue(KeyEvent('f', true));
    Queue(InputEvent::MouseButton(1, true, {5, 5}));
    Frames(1);
    EXPECT_TRUE(InputManager::OnKeyUp(113));
    EXPECT_TRUE(InputManager::OnKeyDown(324)) << "the right mouse button";
    // F is physically held at this point, yet its code stays silent because the manager looks
    // codes up in its table rather than on the keyboard.
    EXPECT_FALSE(InputManager::IsPressed(102)) << "F is in no row";
    EXPECT_FALSE(InputManager::OnKeyDown(102));

    // A gamepad's bound button asks the same action.
    Queue(InputEvent::GamepadButton(kPad, static_cast<int>(engine::GamepadButton::North), true));
    Frames(1);
    EXPECT_TRUE(InputManager::OnKeyDown(113));
}

TEST_F(InputManagerDeviceTest, escapeIsTheActionOrTheKeyboardsOwnEscapeKey) {
    auto* escape = engine::InputActions::FindAction("Escape");
    // Moving the action's keyboard binding away separates the two sources: the key code 27 asks
    // the action, while EscapeKeyPressed also looks at the physical key.
    escape->ApplyBindingOverride(0, "Keyboard/backspace");
    Queue(InputEvent::Key(engine::KeyCode::Escape, true));
    Frames(1);
    EXPECT_FALSE(InputManager::OnKeyDown(27)) << "the action is bound elsewhere";
    EXPECT_TRUE(InputManager::EscapeKeyPressed());
    // Escape goes up in the frame in which backspace goes down, so the second positive answer
    // comes from the action alone.
    Queue(InputEvent::Key(engine::KeyCode::Escape, false));
    Queue(InputEvent::Key(engine::KeyCode::Backspace, true));
    Frames(1);
    EXPECT_TRUE(InputManager::OnKeyDown(27));
    EXPECT_TRUE(InputManager::EscapeKeyPressed());
    Frames(1);
    EXPECT_FALSE(InputManager::EscapeKeyPressed());
}

TEST_F(InputManagerDeviceTest, theInputTypeFollowsTheDeviceUsedLastAndIsReportedOncePerChange) {
    EXPECT_TRUE(InputManager::IsTouchActive()) << "before any input";
    EXPECT_EQ(InputManager::MousePosition(), glm::vec2(0.0f));
    std::vector<Type> reported;
    // The listener reads the type back while it is being called, because subscribers may query the
    // manager and must find the new value there.
    InputManager::OnInputTypeChanged.Add([&](Type type) {
        EXPECT_EQ(InputManager::CurrentInputType(), type) << "the type changes before the event";
        reported.push_back(type);
    });
    const auto gamepadAxis = [&](float value) {
        return InputEvent::GamepadAxis(kPad, static_cast<int>(engine::GamepadAxis::LeftX), value);
    };
    // Each row is one frame. Starting from touch, only four of the eight change the type: W, the
    // stick at 0.9, the finger and the mouse that moved by 2. The key E and the pad button repeat
    // the current type, and 0.3 on the stick is too little to count.
    const std::vector<std::vector<InputEvent>> frames = {
        {InputEvent::MouseMove({10, 10}, {0, 0})}, // a pointer that did not move says nothing
        {KeyEvent('w', true)},
        {KeyEvent('w', false), KeyEvent('e', true)},
        {gamepadAxis(0.3f)}, // a resting stick's drift
        {gamepadAxis(0.9f)},
        {InputEvent::GamepadButton(kPad, 0, true)},
        {InputEvent::Touch(InputEventType::TouchDown, 1, {50, 50})},
        {InputEvent::MouseMove({12, 10}, {2, 0})},
    };
    for (const auto& events : frames) {
        for (const auto& e : events) {
            Queue(e);
        }
        Frames(1);
    }
    EXPECT_EQ(reported, (std::vector<Type>{Type::KeyboardMouse, Type::Gamepad, Type::Touch, Type::KeyboardMouse}));
}

TEST_F(InputManagerDeviceTest, thePointerIsTheMouseTheLastTouchOrTheVirtualCursorByInputType) {
    Queue(InputEvent::MouseMove({120, 80}, {1, 1}));
    Frames(1);
    EXPECT_EQ(InputManager::MousePosition(), glm::vec2(120, 80));

    InputManager::SetCurrentInputType(Type::Touch);
    // The mouse position of (120, 80) does not carry over; touch has a position of its own that
    // starts at zero.
    EXPECT_EQ(InputManager::MousePosition(), glm::vec2(0, 0)) << "no touch yet";
    Queue(InputEvent::Touch(InputEventType::TouchDown, 1, {40, 50}));
    Queue(InputEvent::Touch(InputEventType::TouchDown, 2, {400, 500}));
    Frames(1);
    EXPECT_EQ(InputManager::MousePosition(), glm::vec2(40, 50)) << "the first touch";
    // The move and the lift arrive in one frame, and the position of the lift, (45, 53), is the
    // one that stays.
    Queue(InputEvent::Touch(InputEventType::TouchMove, 1, {44, 52}, {4, 2}));
    Queue(InputEvent::Touch(InputEventType::TouchUp, 1, {45, 53}));
    Queue(InputEvent::Touch(InputEventType::TouchUp, 2, {400, 500}));
    Frames(1);
    EXPECT_EQ(InputManager::MousePosition(), glm::vec2(45, 53));
    // The extra frames let the ended touches leave the touchscreen's list, so the position checked
    // next must have been remembered by the manager.
    Frames(2);
    EXPECT_TRUE(InputSystem::touchscreen().touches().empty());
    EXPECT_EQ(InputManager::MousePosition(), glm::vec2(45, 53)) << "kept after the finger lifts";
    Queue(InputEvent::Touch(InputEventType::TouchDown, 3, {7, 8}));
    Frames(1);
    EXPECT_EQ(InputManager::MousePosition(), glm::vec2(7, 8)) << "the next touch replaces it";

    InputManager::SetCurrentInputType(Type::Gamepad);
    EXPECT_EQ(InputManager::MousePosition(), glm::vec2(300, 200));
    // The type is still gamepad here, so the query reaches for the virtual cursor and has to cope
    // with the missing manager.
    Scene().DestroyImmediate(manager->sceneObject());
    EXPECT_EQ(InputManager::MousePosition(), glm::vec2(0, 0)) << "no instance, no cursor";
    EXPECT_EQ(InputManager::Move(), glm::vec2(0, 0));
    EXPECT_EQ(InputManager::Look(), glm::vec2(0, 0));
}

TEST_F(InputManagerDeviceTest, moveLookAndTheGyroscopeComeFromTheDevicesOfTheInputType) {
    Queue(KeyEvent('w', true));
    Queue(KeyEvent('d', true));
    Queue(InputEvent::MouseMove({10, 10}, {6, -3}));
    Frames(1);
    EXPECT_EQ(InputManager::CurrentInputType(), Type::KeyboardMouse);
    // W and D together would give (1, 1); the vector is brought to length 1, so each part is 1 /
    // sqrt(2) = 0.7071.
    EXPECT_NEAR(InputManager::Move().x, 0.7071f, 1e-4f);
    EXPECT_NEAR(InputManager::Move().y, 0.7071f, 1e-4f);
    EXPECT_EQ(InputManager::Look(), glm::vec2(6, -3));
    Frames(1);
    EXPECT_EQ(InputManager::Look(), glm::vec2(0, 0)) << "mouse motion is per frame";

    // The keys are let go so that they add nothing to the stick's movement, which is expected to
    // be exactly (0, 1).
    Queue(KeyEvent('w', false));
    Queue(KeyEvent('d', false));
    Queue(InputEvent::GamepadAxis(kPad, static_cast<int>(engine::GamepadAxis::LeftY), 1.0f));
    Queue(InputEvent::GamepadAxis(kPad, static_cast<int>(engine::GamepadAxis::RightX), -1.0f));
    Frames(2);
    EXPECT_EQ(InputManager::CurrentInputType(), Type::Gamepad);
    EXPECT_EQ(InputManager::Move(), glm::vec2(0, 1));
    EXPECT_EQ(InputManager::Look(), glm::vec2(-1, 0));

    // No frame may run between this line and the check, because the touch camera clears its delta
    // at the end of a frame.
    manager->_touchCamera->CurrentTouchDelta = {3, 4};
    InputManager::SetCurrentInputType(Type::Touch);
    EXPECT_EQ(InputManager::Look(), glm::vec2(3, 4)) << "under touch the drag area looks";

    Queue(InputEvent::Gyro({0.5f, 2.0f, 9.0f}));
    Frames(1);
    EXPECT_EQ(InputManager::GyroVelocity(), glm::vec2(0, 0)) << "the setting is off";
    Hollowmark::GameModel::CurrentModel().EnableGyroscope = true;
    // The setting is looked at when the value is read, so the rate already received counts without
    // another frame. The rate (0.5, 2, 9) becomes (-2, 0.5): x is the negated second component, y
    // is the first, and the third is dropped.
    EXPECT_EQ(InputManager::GyroVelocity(), glm::vec2(-2.0f, 0.5f));
}

TEST_F(InputManagerDeviceTest, rebindsSurviveInThePrefsAndResettingRestoresEveryDefault) {
    auto* jump = engine::InputActions::FindAction("Jump");
    auto* cast = engine::InputActions::FindAction("CastSpell");
    jump->ApplyBindingOverride(1, "Gamepad/buttonWest");
    cast->ApplyBindingOverride(0, "Keyboard/c");
    // The overrides are saved before the reset, as the reset clears them from the actions. The
    // stored text is the only copy to load them back from.
    engine::Prefs::SetString("rebinds", engine::InputActions::asset().SaveBindingOverridesAsJson());

    InputManager::ResetAllOverrides();
    for (auto* action : {jump, cast}) {
        for (const auto& binding : action->bindings()) {
            // Without an override the effective path falls back to the binding's own path, so
            // equality means that nothing is overridden.
            EXPECT_EQ(binding.effectivePath(), binding.path) << action->name();
        }
    }
    Queue(KeyEvent('q', true));
    Frames(1);
    EXPECT_TRUE(InputManager::OnKeyDown(113)) << "Q casts again";

    ASSERT_TRUE(engine::InputActions::asset().LoadBindingOverridesFromJson(engine::Prefs::GetString("rebinds")));
    // Q has been held since the check above and is released first, so the presses below start from
    // an idle action.
    Queue(KeyEvent('q', false));
    Frames(1);
    Queue(KeyEvent('q', true));
    Queue(KeyEvent('c', true));
    Queue(InputEvent::GamepadButton(kPad, static_cast<int>(engine::GamepadButton::West), true));
    Frames(1);
    // Code 113 stands for the action and not for a physical key, so a rebound C still answers
    // under it.
    EXPECT_TRUE(InputManager::OnKeyDown(113)) << "C casts";
    EXPECT_TRUE(InputManager::OnKeyDown(32)) << "the west button jumps";
    EXPECT_EQ(cast->bindings()[0].effectivePath(), "Keyboard/c");
    // The stored rebinds are removed so that they do not reach a later test through the prefs.
    engine::Prefs::DeleteKey("rebinds");

    // Without a live manager there is nothing to reset.
    Scene().DestroyImmediate(manager->sceneObject());
    // The overrides loaded above are still in place afterwards, which shows that the call did
    // nothing.
    InputManager::ResetAllOverrides();
    EXPECT_EQ(cast->bindings()[0].effectivePath(), "Keyboard/c");
}

TEST_F(InputManagerDeviceTest, keyRebindSubscriptionsGoToTheOverlaysListenerOrAreDropped) {
    std::vector<bool> heard;
    // A token of 0 means that nothing was subscribed. The callback is dropped rather than kept for
    // later; otherwise each change below would be heard twice.
    EXPECT_EQ(InputManager::AddOnKeyRebindStarted([&](bool on) { heard.push_back(on); }), 0u) << "no listener";
    auto& overlay = Scene().CreateObject("RebindOverlay");
    // The overlay is off before the provider is added, so the first activation below is a real
    // change and is reported as true.
    overlay.SetActive(false);
    manager->_keyRebindListener = &overlay.AddComponent<Hollowmark::Game::GameobjectEventsProvider>();
    const auto token = InputManager::AddOnKeyRebindStarted([&](bool on) { heard.push_back(on); });
    EXPECT_NE(token, 0u);
    overlay.SetActive(true);
    overlay.SetActive(false);
    InputManager::RemoveOnKeyRebindStarted(token);
    // This activation follows the removal and must leave no third entry in the list.
    overlay.SetActive(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(InputManagerDeviceTest, aSecondSceneLoadKeepsTheTableAndTheBindingsAndDropsTheFirstsSubscribers) {
    InputManager::SetCurrentInputType(Type::Gamepad);
    InputManager::OnInputTypeChanged.Add([](Type) {});
    Scene().DestroyImmediate(manager->sceneObject());
    EXPECT_TRUE(InputManager::OnInputTypeChanged.Empty());
    EXPECT_EQ(InputManager::_instance, nullptr);
    EXPECT_EQ(InputManager::CurrentInputType(), Type::Gamepad) << "the type outlives the scene";

    // The count is taken before the action set is added again. Equal counts mean that a second
    // load reuses the bindings; doubled ones would pile up with every load.
    const size_t bindings = engine::InputActions::FindAction("F3")->bindings().size();
    Hollowmark::Game::AddGameInputActions();
    EXPECT_EQ(engine::InputActions::FindAction("F3")->bindings().size(), bindings);
    EXPECT_EQ(engine::InputActions::asset().controlSchemes().size(), 3u);
    // The second manager gets none of the scene references, and key codes still answer through the
    // surviving actions.
    auto& second = Scene().CreateObject("InputManager").AddComponent<InputManager>();
    EXPECT_EQ(InputManager::_instance, &second);
    // F1 + 2 is F3, whose row has key code 284.
    Queue(InputEvent::Key(engine::KeyCode::F1 + 2, true));
    Frames(1);
    EXPECT_TRUE(InputManager::OnKeyDown(284));
    EXPECT_TRUE(engine::InputActions::FindAction("F3")->WasPressedThisFrame());
}
