#pragma once

#include "engine/core/Event.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputEvent.h"

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include <memory>

#include <string>
#include <vector>

namespace engine {

class Texture2D;

// What a platform layer does for the input system (SDL on the desktop); headless runs keep only the flags.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    virtual void StartTextInput() = 0;
    virtual void StopTextInput() = 0;
    virtual bool IsScreenKeyboardShown() const = 0;
    virtual bool HasScreenKeyboardSupport() const = 0;
    virtual void SetCursorVisible(bool visible) = 0;
    virtual void SetCursorLocked(bool locked) = 0;
    // The system pointer's picture (null: the platform's own arrow), its hot spot in pixels from its top-left.
    virtual void SetCursorImage(const Texture2D* image, glm::ivec2 hotSpot) {
        (void)image;
        (void)hotSpot;
    }
    virtual void SetGyroscopeEnabled(bool enabled) = 0;
};

// Events as they were delivered, each with the frame it reached, counted from the first.
struct InputRecording {
    std::vector<InputEvent> events;

    nlohmann::json ToJson() const;
    // False (and an empty recording) for a document that is not a recording.
    bool FromJson(const nlohmann::json& document);
};

// All input enters through one queue of time-stamped events: the platform layer and tests put events in, the
// frame loop delivers them to the devices once per frame (before the clock advances), then the bindings of the
// project-wide actions read the devices.
class InputSystem {
public:
    // Stamped with the next frame and the current real time when it carries no frame.
    static void Queue(InputEvent event);
    // The frame loop's input stage: deliver the events due, then feed the actions.
    static void Update();
    // Fired in the input stage once for each press of a key (not a repeat), a mouse button, a finger or a
    // gamepad button, after the frame's events have reached the devices.
    static Event<>& onAnyButtonPress();

    static Keyboard& keyboard();
    static Mouse& mouse();
    static Touchscreen& touchscreen();
    static Gyroscope& gyroscope();
    static const std::vector<Gamepad>& gamepads();
    // The gamepad used last (or added last); null without one.
    static const Gamepad* gamepad();
    // Events delivered this frame, in order (text, key repeats and wheel steps for the widgets).
    static const std::vector<InputEvent>& frameEvents();
    // UTF-8 text typed this frame.
    static const std::string& frameText();

    // The name of the control scheme whose devices gave input last; "" before any input.
    static const std::string& currentControlScheme();

    static void StartTextInput();
    static void StopTextInput();
    static bool IsTextInputActive();
    // The on-screen keyboard: false where the platform has none.
    static bool HasScreenKeyboardSupport();
    static bool IsScreenKeyboardShown();

    static void SetCursorVisible(bool visible);
    static bool cursorVisible();
    // A locked cursor stays put and hidden; the mouse reports only motion.
    static void SetCursorLocked(bool locked);
    static bool cursorLocked();
    // The system pointer's picture, drawn by the platform as a colour cursor; null gives back its own arrow.
    static void SetCursorImage(std::shared_ptr<Texture2D> image, glm::ivec2 hotSpot = {0, 0});
    static const std::shared_ptr<Texture2D>& cursorImage();

    // Asks for turn-rate samples; kept for a sensor that is connected later.
    static void EnableGyroscope(bool enabled);

    // Recording keeps every delivered event; Play queues a recording so each event reaches the same frame,
    // counted from the next one, as when it was recorded.
    static void StartRecording();
    static InputRecording StopRecording();
    static bool recording();
    static void Play(const InputRecording& recording);

    static void SetBackend(InputBackend* backend); // null: headless
    // Devices, queue, recording and flags as at start-up (the backend stays).
    static void Reset();
};

} // namespace engine
