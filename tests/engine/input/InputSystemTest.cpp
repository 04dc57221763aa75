/*
 * Checks the way from queued input events to device states, actions and the on-screen cursor.
 * Events wait in a queue until the next frame takes them in, so each test queues first, runs
 * Frames and then reads the result. Held states last across frames, while press and release edges,
 * motion and text belong to a single frame. Actions read the devices through bindings that can be
 * overridden and stored as JSON. A recording keeps events by frame number, so it can be replayed
 * at other frame rates.
 */
#include "engine/input/InputSystem.h"

#include "EngineTest.h"
#include "TestSupport.h"

#include "engine/input/InputAction.h"
#include "engine/input/KeyCode.h"
#include "engine/input/VirtualMouseInput.h"
#include "engine/render/Screen.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using engine::InputEvent;
using engine::InputEventType;
using engine::InputSystem;
namespace KeyCode = engine::KeyCode;

class InputSystemTest : public EngineTest {};

TEST_F(InputSystemTest, aKeyIsNewsForTheFrameThatFirstSeesItAndHeldUntilReleased) {
    const auto& keyboard = InputSystem::keyboard();
    // Letter codes follow each other from A, and 16 further on is q, the code 113 used below.
    InputSystem::Queue(InputEvent::Key(KeyCode::A + 16, true)); // q
    Frames(1);
    EXPECT_TRUE(keyboard.WasPressedThisFrame(113));
    EXPECT_TRUE(keyboard.IsPressed(113));
    EXPECT_TRUE(keyboard.anyKeyPressed());
    Frames(1);
    EXPECT_FALSE(keyboard.WasPressedThisFrame(113));
    EXPECT_TRUE(keyboard.IsPressed(113));

    // Releasing q and tapping space share one frame, which checks that the edges are kept for each
    // key on its own.
    InputSystem::Queue(InputEvent::Key(113, false));
    InputSystem::Queue(InputEvent::Key(KeyCode::Space, true));
    InputSystem::Queue(InputEvent::Key(KeyCode::Space, false));
    Frames(1);
    EXPECT_TRUE(keyboard.WasReleasedThisFrame(113));
    EXPECT_FALSE(keyboard.IsPressed(113));
    EXPECT_TRUE(keyboard.WasPressedThisFrame(KeyCode::Space)) << "a tap within one frame shows both edges";
    EXPECT_TRUE(keyboard.WasReleasedThisFrame(KeyCode::Space));
    EXPECT_FALSE(keyboard.IsPressed(KeyCode::Space));
    // Codes outside the key table read as not pressed instead of reaching past its ends.
    EXPECT_FALSE(keyboard.IsPressed(-1));
    EXPECT_FALSE(keyboard.IsPressed(100000));
}

TEST_F(InputSystemTest, mouseMotionAndWheelAddUpPerFrameAndTextArrivesWithItsFrame) {
    const auto& mouse = InputSystem::mouse();
    // The two moves add up to a delta of (3 + 5, -1 + 2) = (8, 1), while the position is simply
    // the last one given.
    InputSystem::Queue(InputEvent::MouseMove({10, 20}, {3, -1}));
    InputSystem::Queue(InputEvent::MouseMove({15, 22}, {5, 2}));
    InputSystem::Queue(InputEvent::MouseButton(1, true, {15, 22}));
    InputSystem::Queue(InputEvent::MouseWheel({0, 2}));
    // The text is UTF-8, here with a letter of two bytes; pieces that arrive in one frame are
    // joined in order.
    InputSystem::Queue(InputEvent::Text("h\xc3\xa9"));
    InputSystem::Queue(InputEvent::Text("!"));
    Frames(1);
    EXPECT_EQ(mouse.position, glm::vec2(15, 22));
    EXPECT_EQ(mouse.delta, glm::vec2(8, 1));
    EXPECT_EQ(mouse.scroll, glm::vec2(0, 2));
    EXPECT_TRUE(mouse.button(engine::MouseButton::Right).WasPressedThisFrame());
    EXPECT_EQ(InputSystem::frameText(), "h\xc3\xa9!");
    // All six events stay listed one by one, even though the moves and the texts were merged into
    // one state.
    EXPECT_EQ(InputSystem::frameEvents().size(), 6u);
    // A frame without events clears the motion, wheel and text but keeps the position and the held
    // button.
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

namespace {

// One frame's view of a few actions, for comparing a live session with its replay.
struct ActionFrame {
    // The first is the state at the end of the frame, the other two are edges within it; all three
    // are true when a held key is let go and pressed again in one frame.
    bool jumpHeld, jumpDown, jumpUp;
    glm::vec2 move, look;
    // Compares the vectors exactly, with no tolerance, so a replay has to give the very same
    // numbers.
    bool operator==(const ActionFrame&) const = default;
};

// Called before the recording and again before the replay, so that both runs read the same three
// actions.
void AddSessionActions() {
    auto& set = engine::InputActions::asset();
    set.Add("Jump").AddBinding("Keyboard/space");
    auto& move = set.Add("Move", engine::InputAction::Type::Value);
    // The keys are given as up, down, left, right, so w and d together point to (1, 1) before
    // normalizing.
    move.AddCompositeBinding("Keyboard/w", "Keyboard/s", "Keyboard/a", "Keyboard/d");
    move.AddBinding("Gamepad/leftStick");
    set.Add("Look", engine::InputAction::Type::Value).AddBinding("Mouse/delta");
}

// Needs AddSessionActions to have run, as the found actions are used without a null check.
ActionFrame Snapshot() {
    auto* jump = engine::InputActions::FindAction("Jump");
    return {jump->IsPressed(), jump->WasPressedThisFrame(), jump->WasReleasedThisFrame(),
            engine::InputActions::FindAction("Move")->ReadValue(),
            engine::InputActions::FindAction("Look")->ReadValue()};
}

} // namespace

TEST_F(InputSystemTest, aRecordedSessionReplaysToTheSameActionStatesFrameByFrame) {
    AddSessionActions();
    // Events by the frame (counted from 0) in which they are queued.
    const std::vector<std::pair<int, InputEvent>> script = {
        {0, InputEvent::Key(KeyCode::Space, true)},
        {0, InputEvent::MouseMove({100, 100}, {4, -2})},
        {1, InputEvent::Key(KeyCode::A + 22, true)}, // w
        {1, InputEvent::Key(KeyCode::A + 3, true)},  // d
        {2, InputEvent::Key(KeyCode::Space, false)},
        {2, InputEvent::Key(KeyCode::Space, true)},
        {3, InputEvent::GamepadAxis(7, static_cast<int>(engine::GamepadAxis::LeftX), 1.0f)},
        {3, InputEvent::Key(KeyCode::A + 22, false)},
        {4, InputEvent::Key(KeyCode::Space, false)},
        {4, InputEvent::MouseMove({90, 100}, {-10, 0})},
    };
    // One frame more than the script fills, so the last one shows that edges and mouse motion are
    // gone again when nothing arrives.
    constexpr int kFrames = 6;
    Frames(3); // the recording starts in the middle of a run
    InputSystem::StartRecording();
    std::vector<ActionFrame> live;
    for (int frame = 0; frame < kFrames; ++frame) {
        for (const auto& [at, event] : script) {
            if (at == frame) {
                InputSystem::Queue(event);
            }
        }
        // The frame time grows from 0.016 s to 0.066 s during the recording, while the replay uses
        // a steady 0.05 s. Equal results then show that events are tied to frames and not to time.
        Frames(1, 0.016f + 0.01f * frame);
        live.push_back(Snapshot());
    }
    const engine::InputRecording recording = InputSystem::StopRecording();
    ASSERT_EQ(recording.events.size(), script.size());
    // Diagonal movement is normalized to about (0.71, 0.71), so it is no faster than movement
    // along one axis.
    EXPECT_EQ(live[1].move, glm::normalize(glm::vec2(1, 1)));
    EXPECT_TRUE(live[2].jumpDown && live[2].jumpUp && live[2].jumpHeld) << "released and pressed again in one frame";

    // Saved and read back, then played into a fresh run with other frame times.
    engine::InputRecording loaded;
    // Goes through text and back, which also checks that the numbers in the events survive
    // printing and parsing.
    ASSERT_TRUE(loaded.FromJson(nlohmann::json::parse(recording.ToJson().dump())));
    EXPECT_EQ(loaded.events, recording.events);
    // Clears the live run's input and action states, so that a key still held there cannot leak
    // into the replay.
    InputSystem::Reset();
    engine::InputActions::ResetStates();
    AddSessionActions();
    // Ten frames pass here against three before the recording, so the event frames have to count
    // from the start of recording and playing, not from the start of the run.
    Frames(10);
    InputSystem::Play(loaded);
    std::vector<ActionFrame> replayed;
    for (int frame = 0; frame < kFrames; ++frame) {
        Frames(1, 0.05f);
        replayed.push_back(Snapshot());
    }
    EXPECT_EQ(replayed, live);

    testing_support::LogCapture log;
    // An unknown type and numbers past an int (a float or an integer) are refused, not converted.
    for (const char* bad : {R"({"events":[{"type":99,"frame":0}]})", R"({"events":[{"type":0,"frame":1e300}]})",
                            R"({"events":[{"type":0,"frame":0,"code":-5e112}]})",
                            R"({"events":[{"type":0,"frame":4294967296}]})"}) {
        EXPECT_FALSE(loaded.FromJson(nlohmann::json::parse(bad))) << bad;
        // A refused document also empties the recording: on the first pass it still held the
        // events loaded above.
        EXPECT_TRUE(loaded.events.empty());
    }
    EXPECT_TRUE(log.Contains("not a recording"));
}

TEST_F(InputSystemTest, bindingsReadTheirControlsAndOverridesRoundTripAsJson) {
    auto& set = engine::InputActions::asset();
    auto& fire = set.Add("Fire");
    // This becomes binding 0 and the trigger below binding 1; the overrides later in the test go
    // by these indices.
    fire.AddBinding("Keyboard/q", "KeyboardMouse");
    fire.AddBinding("Gamepad/rightTrigger", "Gamepad");
    set.Add("Aim", engine::InputAction::Type::Value).AddBinding("Gamepad/rightStick", "Gamepad");

    // A trigger counts as pressed from half way; a stick inside its dead zone reads zero.
    const int pad = 3;
    InputSystem::Queue(InputEvent::Device(InputEventType::GamepadAdded, pad, "pad"));
    // 0.4 is below the trigger's half-way point and 0.1 lies inside the stick's dead zone, so
    // neither action reacts.
    InputSystem::Queue(InputEvent::GamepadAxis(pad, static_cast<int>(engine::GamepadAxis::RightTrigger), 0.4f));
    InputSystem::Queue(InputEvent::GamepadAxis(pad, static_cast<int>(engine::GamepadAxis::RightX), 0.1f));
    Frames(1);
    EXPECT_FALSE(fire.IsPressed());
    EXPECT_EQ(set.FindAction("Aim")->ReadValue(), glm::vec2(0));
    InputSystem::Queue(InputEvent::GamepadAxis(pad, static_cast<int>(engine::GamepadAxis::RightTrigger), 0.6f));
    InputSystem::Queue(InputEvent::GamepadAxis(pad, static_cast<int>(engine::GamepadAxis::RightX), 1.0f));
    Frames(1);
    EXPECT_TRUE(fire.WasPressedThisFrame());
    EXPECT_EQ(set.FindAction("Aim")->ReadValue(), glm::vec2(1, 0));

    // Rebinding moves the action to another key; the overrides survive as JSON and can all be removed.
    fire.ApplyBindingOverride(0, "Keyboard/f");
    const std::string saved = set.SaveBindingOverridesAsJson();
    set.RemoveAllBindingOverrides();
    EXPECT_EQ(fire.bindings()[0].effectivePath(), "Keyboard/q");
    ASSERT_TRUE(set.LoadBindingOverridesFromJson(saved));
    EXPECT_EQ(fire.bindings()[0].effectivePath(), "Keyboard/f");
    // The trigger is still at 0.6 and would keep Fire pressed through binding 1, so it goes back
    // to zero before the keys are tried.
    InputSystem::Queue(InputEvent::GamepadAxis(pad, static_cast<int>(engine::GamepadAxis::RightTrigger), 0.0f));
    InputSystem::Queue(InputEvent::Key(KeyCode::A + 16, true)); // q
    Frames(1);
    EXPECT_FALSE(fire.IsPressed());
    InputSystem::Queue(InputEvent::Key(KeyCode::A + 5, true)); // f
    Frames(1);
    EXPECT_TRUE(fire.WasPressedThisFrame());
    // A tap between two frames is still a press and a release.
    InputSystem::Queue(InputEvent::Key(KeyCode::A + 5, false));
    // A frame with f released, so that the tap below starts from an action that is up.
    Frames(1);
    InputSystem::Queue(InputEvent::Key(KeyCode::A + 5, true));
    InputSystem::Queue(InputEvent::Key(KeyCode::A + 5, false));
    Frames(1);
    EXPECT_TRUE(fire.WasPressedThisFrame() && fire.WasReleasedThisFrame());
    EXPECT_FALSE(fire.IsPressed());
    // Another bound control tapped while one is held leaves the action held, without new edges.
    fire.ApplyBindingOverride(1, "Keyboard/g");
    // f is held through binding 0 while g, now on binding 1, is tapped in the next frame. The
    // action follows its bindings together, so g's edges do not show.
    InputSystem::Queue(InputEvent::Key(KeyCode::A + 5, true));
    Frames(1);
    InputSystem::Queue(InputEvent::Key(KeyCode::A + 6, true));
    InputSystem::Queue(InputEvent::Key(KeyCode::A + 6, false));
    Frames(1);
    EXPECT_TRUE(fire.IsPressed());
    EXPECT_FALSE(fire.WasPressedThisFrame() || fire.WasReleasedThisFrame());
    // Leaves the override to f on binding 0 as the only one, the state that the refused documents
    // below must not change.
    fire.RemoveBindingOverride(1);

    testing_support::LogCapture log;
    // In turn: no text, cut-off JSON, a list that is a number, an entry without index and path,
    // and an index far too large for an int.
    for (const char* bad : {"", "{", R"({"bindings":3})", R"({"bindings":[{"action":"Fire"}]})",
                            R"({"bindings":[{"action":"Fire","index":3.3e108,"path":"Keyboard/x"}]})"}) {
        EXPECT_FALSE(set.LoadBindingOverridesFromJson(bad)) << bad;
        EXPECT_EQ(fire.bindings()[0].effectivePath(), "Keyboard/f") << "a bad document changes nothing";
    }
    // Entries naming no binding are skipped; the rest replace every override.
    EXPECT_TRUE(set.LoadBindingOverridesFromJson(R"({"bindings":[
        {"action":"Nope","index":0,"path":"Keyboard/x"},
        {"action":"Fire","index":7,"path":"Keyboard/x"},
        {"action":"Fire","index":1,"path":"Gamepad/buttonSouth"}]})"));
    // The loaded document has no entry for binding 0, so its earlier override to f is gone and q
    // is back.
    EXPECT_EQ(fire.bindings()[0].effectivePath(), "Keyboard/q");
    EXPECT_EQ(fire.bindings()[1].effectivePath(), "Gamepad/buttonSouth");
}

TEST_F(InputSystemTest, touchesKeepTheirOrderAndALiftedFingerStaysOneFrame) {
    const auto& screen = InputSystem::touchscreen();
    // Finger 5 lands before finger 2, so it is the primary touch: the order of landing decides,
    // not the finger's number.
    InputSystem::Queue(InputEvent::Touch(InputEventType::TouchDown, 5, {10, 10}));
    InputSystem::Queue(InputEvent::Touch(InputEventType::TouchDown, 2, {50, 60}));
    Frames(1);
    ASSERT_EQ(screen.touches().size(), 2u);
    EXPECT_EQ(screen.primaryTouch()->finger, 5);
    EXPECT_EQ(screen.primaryTouch()->phase, engine::TouchPhase::Began);
    // Only finger 5 gets an event; finger 2 turns from Began to Stationary just by being held for
    // another frame.
    InputSystem::Queue(InputEvent::Touch(InputEventType::TouchMove, 5, {14, 13}, {4, 3}));
    Frames(1);
    EXPECT_EQ(screen.primaryTouch()->phase, engine::TouchPhase::Moved);
    EXPECT_EQ(screen.primaryTouch()->delta, glm::vec2(4, 3));
    EXPECT_EQ(screen.touches()[1].phase, engine::TouchPhase::Stationary);
    // The lift carries a new position, which the ended touch takes over. It stays listed for this
    // frame so that callers can see the end.
    InputSystem::Queue(InputEvent::Touch(InputEventType::TouchUp, 5, {15, 13}));
    Frames(1);
    EXPECT_EQ(screen.primaryTouch()->phase, engine::TouchPhase::Ended);
    EXPECT_EQ(screen.primaryTouch()->position, glm::vec2(15, 13));
    // The lifted finger is dropped now, and finger 2 moves up to be the primary touch.
    Frames(1);
    ASSERT_EQ(screen.touches().size(), 1u);
    EXPECT_EQ(screen.primaryTouch()->finger, 2);
}

TEST_F(InputSystemTest, theVirtualMouseFollowsTheGamepadStickAndStaysOnTheScreen) {
    auto& cursor = Scene().CreateObject("Cursor");
    auto& mouse = cursor.AddComponent<engine::VirtualMouseInput>();
    // At full deflection and frames of 0.1 s this makes 100 pixels per frame, which the positions
    // below are counted in.
    mouse.cursorSpeed = 1000.0f;
    mouse.position = {100.0f, 100.0f};
    // No event announces this gamepad; its axis events alone are enough to move the cursor.
    const int pad = 9;
    // Sets both axes at once. The values hold until the next call, so the cursor keeps moving
    // through all the frames that follow.
    const auto stick = [&](float x, float y) {
        InputSystem::Queue(InputEvent::GamepadAxis(pad, static_cast<int>(engine::GamepadAxis::LeftX), x));
        InputSystem::Queue(InputEvent::GamepadAxis(pad, static_cast<int>(engine::GamepadAxis::LeftY), y));
    };
    stick(0.1f, 0.05f);
    Frames(1, 0.1f);
    EXPECT_EQ(mouse.position, glm::vec2(100.0f, 100.0f)) << "a drift inside the dead zone does not move it";
    stick(1.0f, 0.0f);
    // The south button acts as the left mouse button of the virtual mouse.
    InputSystem::Queue(InputEvent::GamepadButton(pad, static_cast<int>(engine::GamepadButton::South), true));
    Frames(1, 0.1f);
    EXPECT_EQ(mouse.position, glm::vec2(200.0f, 100.0f));
    // The object's transform follows the cursor in the same frame, with z at zero.
    EXPECT_EQ(cursor.transform().position(), glm::vec3(200.0f, 100.0f, 0.0f));
    EXPECT_TRUE(mouse.leftButton().WasPressedThisFrame());
    stick(0.0f, -1.0f);
    // Five frames down would cover 500 pixels from a height of 100, so the cursor stops at the
    // edge, 0.
    Frames(5, 0.1f);
    EXPECT_EQ(mouse.position, glm::vec2(200.0f, 0.0f)) << "kept on the screen";
    stick(1.0f, 0.0f);
    // Twenty frames could carry it 2000 pixels on from 200. It stops at the screen's width itself,
    // not one pixel before it.
    Frames(20, 0.1f);
    EXPECT_EQ(mouse.position, glm::vec2(static_cast<float>(engine::Screen::width), 0.0f));
}
