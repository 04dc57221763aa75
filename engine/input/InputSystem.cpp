/*
 * Queues input events and turns them into the device state that a frame reads. Queue stamps an
 * event for the coming frame; Update, which must run before the clock advances, applies the events
 * that are due, evaluates the actions and then raises the any-button event. Recording copies
 * applied events with frames relative to its start, and Play feeds them back through the same
 * queue. Cursor, text input and gyroscope settings are remembered here and passed on to the
 * backend when one is set.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/JsonNumbers.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/input/InputAction.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {

namespace {

struct State {
    std::vector<InputEvent> pending;
    std::vector<InputEvent> frameEvents;
    std::string frameText;
    Keyboard keyboard;
    Mouse mouse;
    Touchscreen touchscreen;
    Gyroscope gyroscope;
    std::vector<Gamepad> gamepads;
    int currentGamepad = -1; // its id
    std::string scheme;
    bool textInput = false;
    bool cursorVisible = true;
    bool cursorLocked = false;
    std::shared_ptr<Texture2D> cursorImage;
    bool recording = false;
    int recordingStart = 0;
    std::vector<InputEvent> recorded;
    Event<> anyButtonPress;
};

// Built on first use, so code running during static initialisation can call in without depending
// on the order of source files.
State& S() {
    static State state;
    return state;
}

// Kept outside State, so Reset leaves it in place. It is not owned, and while it is null the
// settings are still stored.
InputBackend* backend = nullptr;

// The variable exists only so that its initialiser registers the reset callback at start-up.
const bool registered = Statics::Register([] { InputSystem::Reset(); });

int NextFrame() {
    return Time::frameCount + 1;
}

// The pointer leads into the vector, so it must not be kept across adding or removing a pad.
Gamepad* FindGamepad(int id) {
    for (auto& pad : S().gamepads) {
        if (pad.id == id) {
            return &pad;
        }
    }
    return nullptr;
}

// Creates the pad when the id is new, so a button or axis event that comes before GamepadAdded
// still lands. The reference holds only until the list of pads changes.
Gamepad& GamepadFor(int id) {
    if (Gamepad* pad = FindGamepad(id)) {
        return *pad;
    }
    Gamepad pad;
    pad.id = id;
    S().gamepads.push_back(pad);
    if (S().currentGamepad < 0) {
        S().currentGamepad = id;
    }
    return S().gamepads.back();
}

// Input that selects its device's control scheme: presses, motion and deflections past half way.
void UsedDevice(DeviceKind kind) {
    // When no scheme covers the device, the previous scheme stays.
    if (const ControlScheme* scheme = InputActions::asset().SchemeOf(kind)) {
        S().scheme = scheme->name;
    }
}

void Apply(const InputEvent& e) {
    State& s = S();
    switch (e.type) {
    case InputEventType::KeyDown:
    case InputEventType::KeyUp:
        s.keyboard.present = true;
        s.keyboard.Set(e.code, e.type == InputEventType::KeyDown);
        // A held key's repeats must not pull the scheme back to the keyboard while another device
        // is in use.
        if (e.type == InputEventType::KeyDown && !e.repeat) {
            UsedDevice(DeviceKind::Keyboard);
        }
        break;
    case InputEventType::MouseMove:
        s.mouse.present = true;
        s.mouse.position = e.position;
        // Several moves can fall in one frame, so motion adds up while the position keeps the last
        // value: (3, 0) then (2, 1) gives (5, 1).
        s.mouse.delta += e.delta;
        // A move without motion updates the position but does not count as using the mouse.
        if (e.delta != glm::vec2(0.0f)) {
            UsedDevice(DeviceKind::Mouse);
        }
        break;
    case InputEventType::MouseButtonDown:
    case InputEventType::MouseButtonUp:
        s.mouse.present = true;
        s.mouse.position = e.position;
        s.mouse.button(e.code).Set(e.type == InputEventType::MouseButtonDown);
        if (e.type == InputEventType::MouseButtonDown) {
            UsedDevice(DeviceKind::Mouse);
        }
        break;
    case InputEventType::MouseWheel:
        s.mouse.present = true;
        s.mouse.scroll += e.delta;
        UsedDevice(DeviceKind::Mouse);
        break;
    case InputEventType::TextInput:
        s.frameText += e.text;
        break;
    case InputEventType::TouchDown:
        s.touchscreen.present = true;
        s.touchscreen.Down(e.code, e.position);
        UsedDevice(DeviceKind::Touchscreen);
        break;
    case InputEventType::TouchMove:
        s.touchscreen.Move(e.code, e.position, e.delta);
        break;
    case InputEventType::TouchUp:
        s.touchscreen.Up(e.code, e.position);
        break;
    case InputEventType::GamepadAdded:
        GamepadFor(e.device).name = e.text;
        s.currentGamepad = e.device;
        break;
    case InputEventType::GamepadRemoved:
        // Erase first, so that the fallback below picks from the pads that remain; -1 means none
        // is left.
        std::erase_if(s.gamepads, [&](const Gamepad& pad) { return pad.id == e.device; });
        if (s.currentGamepad == e.device) {
            s.currentGamepad = s.gamepads.empty() ? -1 : s.gamepads.back().id;
        }
        break;
    case InputEventType::GamepadButtonDown:
    case InputEventType::GamepadButtonUp:
        GamepadFor(e.device).button(e.code).Set(e.type == InputEventType::GamepadButtonDown);
        if (e.type == InputEventType::GamepadButtonDown) {
            s.currentGamepad = e.device;
            UsedDevice(DeviceKind::Gamepad);
        }
        break;
    case InputEventType::GamepadAxis:
        GamepadFor(e.device).axis(e.code, e.value);
        // Small deflections still reach the axis but do not take over: 0.3 leaves the current pad
        // and scheme alone, while -0.6 selects this pad.
        if (std::fabs(e.value) > 0.5f) {
            s.currentGamepad = e.device;
            UsedDevice(DeviceKind::Gamepad);
        }
        break;
    case InputEventType::GyroAdded:
        s.gyroscope.present = true;
        break;
    case InputEventType::GyroRemoved:
        s.gyroscope.present = false;
        // Clears the last reading, so a sensor added later does not report an old rate before its
        // first sample.
        s.gyroscope.Sample(glm::vec3(0.0f));
        break;
    case InputEventType::GyroSample:
        s.gyroscope.present = true;
        s.gyroscope.Sample(e.vector);
        break;
    case InputEventType::KeyboardAdded:
        s.keyboard.present = true;
        break;
    case InputEventType::MouseAdded:
        s.mouse.present = true;
        break;
    }
}

} // namespace

void InputSystem::Queue(InputEvent event) {
    // A negative frame means unstamped. An event that already names its frame keeps its own time
    // too.
    if (event.frame < 0) {
        event.frame = NextFrame();
        event.time = Time::realtimeAsDouble;
    }
    S().pending.push_back(std::move(event));
}

void InputSystem::Update() {
    State& s = S();
    // Per-frame values are cleared before any event is applied, since the events add to them. Held
    // buttons and axis values carry over until an event changes them.
    s.frameEvents.clear();
    s.frameText.clear();
    s.mouse.delta = glm::vec2(0.0f);
    s.mouse.scroll = glm::vec2(0.0f);
    // Must come before the events: run afterwards, it would erase touches lifted in this batch and
    // turn new ones Stationary.
    s.touchscreen.BeginFrame();

    const int frame = NextFrame();
    int presses = 0;
    // Future events are packed to the front in their order while due ones are consumed. With frame
    // 11 and pending frames 11, 12, 11, the first and third are applied, the second moves to index
    // 0 and kept ends at 1.
    size_t kept = 0;
    for (size_t i = 0; i < s.pending.size(); ++i) {
        InputEvent& e = s.pending[i];
        if (e.frame > frame) {
            // Avoids moving an event onto itself, which could lose its text.
            if (kept != i) {
                s.pending[kept] = std::move(e);
            }
            ++kept;
            continue;
        }
        Apply(e);
        presses += (e.type == InputEventType::KeyDown && !e.repeat) || e.type == InputEventType::MouseButtonDown ||
                    e.type == InputEventType::TouchDown || e.type == InputEventType::GamepadButtonDown;
        if (s.recording) {
            InputEvent copy = e;
            // Frames are stored relative to the start: with recordingStart 50, an event applied
            // for frame 53 is saved as 3. The copy is taken before the event is moved into
            // frameEvents.
            copy.frame = frame - s.recordingStart;
            s.recorded.push_back(std::move(copy));
        }
        s.frameEvents.push_back(std::move(e));
    }
    // Trim before actions and listeners run: an event they queue would otherwise be cut off by the
    // resize.
    s.pending.resize(kept);

    InputActions::asset().Evaluate();
    // Runs after Evaluate, so listeners find devices and actions up to date. It fires once per
    // press, so two keys in one batch raise it twice.
    for (int i = 0; i < presses; ++i) {
        s.anyButtonPress.Invoke();
    }
}

Event<>& InputSystem::onAnyButtonPress() {
    return S().anyButtonPress;
}

Keyboard& InputSystem::keyboard() {
    return S().keyboard;
}
Mouse& InputSystem::mouse() {
    return S().mouse;
}
Touchscreen& InputSystem::touchscreen() {
    return S().touchscreen;
}
Gyroscope& InputSystem::gyroscope() {
    return S().gyroscope;
}
const std::vector<Gamepad>& InputSystem::gamepads() {
    return S().gamepads;
}
const Gamepad* InputSystem::gamepad() {
    // Null when the current id matches no pad. The pointer is good only until the list of pads
    // changes.
    return FindGamepad(S().currentGamepad);
}
const std::vector<InputEvent>& InputSystem::frameEvents() {
    return S().frameEvents;
}
const std::string& InputSystem::frameText() {
    return S().frameText;
}
const std::string& InputSystem::currentControlScheme() {
    return S().scheme;
}

void InputSystem::StartTextInput() {
    S().textInput = true;
    if (backend) {
        backend->StartTextInput();
    }
}

void InputSystem::StopTextInput() {
    S().textInput = false;
    if (backend) {
        backend->StopTextInput();
    }
}

bool InputSystem::IsTextInputActive() {
    return S().textInput;
}
bool InputSystem::HasScreenKeyboardSupport() {
    return backend && backend->HasScreenKeyboardSupport();
}
bool InputSystem::IsScreenKeyboardShown() {
    return backend && backend->IsScreenKeyboardShown();
}

void InputSystem::SetCursorVisible(bool visible) {
    S().cursorVisible = visible;
    if (backend) {
        backend->SetCursorVisible(visible);
    }
}

bool InputSystem::cursorVisible() {
    return S().cursorVisible;
}

void InputSystem::SetCursorImage(std::shared_ptr<Texture2D> image, glm::ivec2 hotSpot) {
    S().cursorImage = std::move(image);
    // The backend receives a raw pointer; the shared pointer in State keeps the image alive. A
    // null image is passed on as null.
    if (backend) {
        backend->SetCursorImage(S().cursorImage.get(), hotSpot);
    }
}

const std::shared_ptr<Texture2D>& InputSystem::cursorImage() {
    return S().cursorImage;
}

void InputSystem::SetCursorLocked(bool locked) {
    S().cursorLocked = locked;
    if (backend) {
        backend->SetCursorLocked(locked);
    }
}

bool InputSystem::cursorLocked() {
    return S().cursorLocked;
}

void InputSystem::EnableGyroscope(bool enabled) {
    // The flag lives on the gyroscope, whose reading stays zero until it is both enabled and
    // present.
    S().gyroscope.enabled = enabled;
    if (backend) {
        backend->SetGyroscopeEnabled(enabled);
    }
}

void InputSystem::StartRecording() {
    S().recording = true;
    // Counts from the coming frame, so input applied in the next Update is saved as frame 0.
    // Events from an unfinished recording are dropped.
    S().recordingStart = NextFrame();
    S().recorded.clear();
}

InputRecording InputSystem::StopRecording() {
    S().recording = false;
    InputRecording result;
    result.events = std::move(S().recorded);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    S().recorded.clear();
    return result;
}

bool InputSystem::recording() {
    return S().recording;
}

// Shifts saved frames to begin at the coming one: with start 101, saved frame 3 plays at 104, and
// a negative frame counts as 0. Events bypass Queue and keep their recorded time. Live input still
// enters the same queue and mixes with them.
void InputSystem::Play(const InputRecording& recording) {
    const int start = NextFrame();
    for (InputEvent e : recording.events) {
        e.frame = start + std::max(e.frame, 0);
        S().pending.push_back(std::move(e));
    }
}

void InputSystem::SetBackend(InputBackend* value) {
    backend = value;
}

void InputSystem::Reset() {
    // Drops pending events, device state, any recording and the any-button listeners together.
    S() = State();
}

// A recording as JSON: {"events":[{"type":..,"frame":..,...}]}, fields at their defaults left out.
nlohmann::json InputRecording::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& e : events) {
        // The type is saved as its number, so the order of InputEventType is part of the format:
        // inserting a value in the middle would change the meaning of saved recordings.
        nlohmann::json j = {{"type", static_cast<int>(e.type)}, {"frame", e.frame}, {"time", e.time}};
        if (e.code != 0)
            j["code"] = e.code;
        if (e.device != 0)
            j["device"] = e.device;
        if (e.repeat)
            j["repeat"] = true;
        if (e.value != 0.0f)
            j["value"] = e.value;
        if (e.position != glm::vec2(0.0f))
            j["position"] = {e.position.x, e.position.y};
        if (e.delta != glm::vec2(0.0f))
            j["delta"] = {e.delta.x, e.delta.y};
        if (e.vector != glm::vec3(0.0f))
            j["vector"] = {e.vector.x, e.vector.y, e.vector.z};
        if (!e.text.empty())
            j["text"] = e.text;
        list.push_back(std::move(j));
    }
    return {{"events", std::move(list)}};
}

// Loads all or nothing: the old events go first, and an error at any entry empties the list and
// returns false. Type and frame are required; the other fields fall back to their defaults,
// matching what ToJson leaves out.
bool InputRecording::FromJson(const nlohmann::json& document) {
    events.clear();
    try {
        const auto& list = document.at("events");
        if (!list.is_array()) {
            throw std::runtime_error("events is not a list");
        }
        for (const auto& j : list) {
            InputEvent e;
            const int type = JsonInteger<int>(j.at("type"));
            // MouseAdded is the last enumerator and serves as the upper bound, so a type added
            // after it must replace it here.
            if (type < 0 || type > static_cast<int>(InputEventType::MouseAdded)) {
                throw std::runtime_error("unknown event type " + std::to_string(type));
            }
            e.type = static_cast<InputEventType>(type);
            e.frame = JsonInteger<int>(j.at("frame"));
            e.time = j.value("time", 0.0);
            e.code = JsonInteger<int>(j, "code", 0);
            e.device = JsonInteger<int>(j, "device", 0);
            e.repeat = j.value("repeat", false);
            e.value = j.value("value", 0.0f);
            // The contains check is needed because operator[] on a const JSON object requires the
            // key to exist. A list that is too short makes at() throw, which rejects the whole
            // recording.
            if (j.contains("position"))
                e.position = {j["position"].at(0).get<float>(), j["position"].at(1).get<float>()};
            if (j.contains("delta"))
                e.delta = {j["delta"].at(0).get<float>(), j["delta"].at(1).get<float>()};
            if (j.contains("vector")) {
                e.vector = {j["vector"].at(0).get<float>(), j["vector"].at(1).get<float>(),
                            j["vector"].at(2).get<float>()};
            }
            e.text = j.value("text", std::string());
            events.push_back(std::move(e));
        }
    } catch (const std::exception& ex) {
        LogErrorf("Input recording: not a recording ({})", ex.what());
        events.clear();
        return false;
    }
    return true;
}

} // namespace engine
