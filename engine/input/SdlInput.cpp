/*
 * Turns SDL events into the engine's input events and carries out the input system's requests
 * through SDL calls. Start brings up SDL's subsystems, announces the devices and registers the
 * object as backend; the destructor takes the registration back before it closes anything. Poll
 * drains SDL's queue: controller arrivals and removals change controllers_, and other events go
 * through QueueEvent, which converts codes, axes and positions. Handles in controllers_ and
 * sensors_ and the cursor in cursor_ are owned here.
 */
#include "engine/input/SdlInput.h"

#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

// Drawable pixels per window point and the drawable height, for the window an event belongs to.
struct PixelFrame {
    // The scales stay 1 and the size 0 when no window is found.
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// An event may name no living window, so the window under the mouse is tried next.
PixelFrame FrameOf(Uint32 windowId) {
    PixelFrame frame;
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) {
        window = SDL_GetMouseFocus();
    }
    if (!window) {
        return frame;
    }
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // Without a usable drawable size, window points count as pixels, which makes both scales 1.
    if (dw <= 0 || dh <= 0) {
        dw = w;
        dh = h;
    }
    frame.width = static_cast<float>(dw);
    frame.height = static_cast<float>(dh);
    if (w > 0 && h > 0) {
        frame.scaleX = static_cast<float>(dw) / static_cast<float>(w);
        frame.scaleY = static_cast<float>(dh) / static_cast<float>(h);
    }
    return frame;
}

// SDL counts rows from the top; the engine from the bottom.
glm::vec2 ToScreen(const PixelFrame& f, int x, int y) {
    // For an 800x600 window with a 1600x1200 drawable, the point (100, 50) becomes (200, 1100).
    return {static_cast<float>(x) * f.scaleX, f.height - static_cast<float>(y) * f.scaleY};
}

// SDL numbers the middle button before the right one, the engine the other way round, so the
// numbers can't just be shifted. -1 makes the caller drop the event.
int MouseButtonOf(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    case SDL_BUTTON_X2:
        return 4;
    default:
        return -1;
    }
}

float AxisValue(Uint8 axis, Sint16 raw) {
    // The raw range is lopsided: -32768 / 32767 is slightly below -1, so it is clamped to keep the
    // result within -1..1.
    const float v = std::max(static_cast<float>(raw) / 32767.0f, -1.0f);
    // Sticks read y up.
    return axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY ? -v : v;
}

void QueueEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // KeyCodeOf gives 0 for a key the engine does not number, and such a key is not queued.
        if (const int code = SdlInput::KeyCodeOf(e.key.keysym.sym)) {
            InputSystem::Queue(InputEvent::Key(code, e.type == SDL_KEYDOWN, e.key.repeat != 0));
        }
        break;
    case SDL_TEXTINPUT:
        InputSystem::Queue(InputEvent::Text(e.text.text));
        break;
    case SDL_MOUSEMOTION: {
        // SDL marks mouse events made from touches with this id; dropping them keeps a finger from
        // acting as a mouse too.
        if (e.motion.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        const PixelFrame f = FrameOf(e.motion.windowID);
        // Motion is a difference, so y is only scaled and negated, without the height offset that
        // a position needs.
        InputSystem::Queue(InputEvent::MouseMove(
            ToScreen(f, e.motion.x, e.motion.y),
            {static_cast<float>(e.motion.xrel) * f.scaleX, -static_cast<float>(e.motion.yrel) * f.scaleY}));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int button = MouseButtonOf(e.button.button);
        if (e.button.which == SDL_TOUCH_MOUSEID || button < 0) {
            break;
        }
        const PixelFrame f = FrameOf(e.button.windowID);
        InputSystem::Queue(
            InputEvent::MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, ToScreen(f, e.button.x, e.button.y)));
        break;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        // A flipped wheel reports reversed signs; multiplying by -1 gives the same direction on
        // either setting.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        InputSystem::Queue(InputEvent::MouseWheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip}));
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // The reverse case: a touch made from the mouse has already arrived as a mouse event.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) {
            break;
        }
        const PixelFrame f = FrameOf(e.tfinger.windowID);
        // SDL gives finger positions as fractions of the window from its top-left, so they scale
        // by the drawable size: y = 0.25 in a height of 1200 becomes 900.
        const glm::vec2 position{e.tfinger.x * f.width, (1.0f - e.tfinger.y) * f.height};
        const glm::vec2 delta{e.tfinger.dx * f.width, -e.tfinger.dy * f.height};
        const auto phase = e.type == SDL_FINGERDOWN     ? InputEventType::TouchDown
                           : e.type == SDL_FINGERMOTION ? InputEventType::TouchMove
                                                        : InputEventType::TouchUp;
        // SDL's finger id is 64 bits wide; keeping the low 31 bits makes it a non-negative int.
        InputSystem::Queue(
            InputEvent::Touch(phase, static_cast<int>(e.tfinger.fingerId & 0x7fffffff), position, delta));
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        InputSystem::Queue(
            InputEvent::GamepadButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN));
        break;
    case SDL_CONTROLLERAXISMOTION:
        InputSystem::Queue(
            InputEvent::GamepadAxis(e.caxis.which, e.caxis.axis, AxisValue(e.caxis.axis, e.caxis.value)));
        break;
    case SDL_CONTROLLERSENSORUPDATE:
        // Samples of other sensor kinds, such as an accelerometer, are ignored.
        if (e.csensor.sensor == SDL_SENSOR_GYRO) {
            InputSystem::Queue(InputEvent::Gyro({e.csensor.data[0], e.csensor.data[1], e.csensor.data[2]}));
        }
        break;
    case SDL_SENSORUPDATE:
        if (SDL_SensorGetType(SDL_SensorFromInstanceID(e.sensor.which)) == SDL_SENSOR_GYRO) {
            InputSystem::Queue(InputEvent::Gyro({e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]}));
        }
        break;
    default:
        break;
    }
}

} // namespace

std::unique_ptr<SdlInput> SdlInput::Start() {
    // Both hints go in before the event layer starts, so that SDL does not turn touches into mouse
    // events or the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        LogErrorf("Input: SDL's event layer could not start: {}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlInput> input(new SdlInput());
    // Sensors are optional: if this fails, sensors_ stays empty and input still starts. Game
    // controllers are not opened here, because SDL reports those already connected as added
    // events, which Poll handles.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_GYRO) {
                if (SDL_Sensor* sensor = SDL_SensorOpen(i)) {
                    input->sensors_.push_back(sensor);
                    InputSystem::Queue(InputEvent::Device(InputEventType::GyroAdded, SDL_SensorGetInstanceID(sensor)));
                }
            }
        }
    }
    SDL_StopTextInput(); // text flows only while a text field asks for it
    InputSystem::Queue(InputEvent::Device(InputEventType::KeyboardAdded));
    InputSystem::Queue(InputEvent::Device(InputEventType::MouseAdded));
    // The input system gets a plain pointer while the caller owns the object, so the destructor
    // has to withdraw it.
    InputSystem::SetBackend(input.get());
    return input;
}

SdlInput::~SdlInput() {
    // Withdrawn first, so the input system no longer points here while the handles are being
    // closed.
    InputSystem::SetBackend(nullptr);
    for (auto& controller : controllers_) {
        SDL_GameControllerClose(controller.handle);
    }
    for (SDL_Sensor* sensor : sensors_) {
        SDL_SensorClose(sensor);
    }
    if (cursor_) {
        // The default cursor goes back in before the custom one is freed, so SDL is not left
        // showing a freed cursor.
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(cursor_);
    }
}

// Takes a device index, which is good only for opening; from then on the controller is known by
// its instance id, the number its later events carry.
void SdlInput::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        LogWarningf("Input: game controller {} could not be opened: {}", deviceIndex, SDL_GetError());
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    // SDL returns the same handle with a raised reference count for a controller that is already
    // open, so the duplicate is closed once to give that reference back.
    for (const auto& controller : controllers_) {
        if (controller.id == id) {
            SDL_GameControllerClose(handle); // already open: the device was reported twice
            return;
        }
    }
    const bool gyro = SDL_GameControllerHasSensor(handle, SDL_SENSOR_GYRO) == SDL_TRUE;
    // Applies a request made before this controller was connected.
    if (gyro && gyroEnabled_) {
        SDL_GameControllerSetSensorEnabled(handle, SDL_SENSOR_GYRO, SDL_TRUE);
    }
    controllers_.push_back({id, handle, gyro});
    const char* name = SDL_GameControllerName(handle);
    InputSystem::Queue(InputEvent::Device(InputEventType::GamepadAdded, id, name ? name : ""));
    if (gyro) {
        InputSystem::Queue(InputEvent::Device(InputEventType::GyroAdded, id));
    }
}

// Takes an instance id, unlike OpenController, because SDL's removal event carries that. An
// unknown id does nothing.
void SdlInput::CloseController(int instanceId) {
    for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
        if (it->id == instanceId) {
            // Copied out because erase invalidates the iterator, and the flag is needed
            // afterwards.
            const bool gyro = it->hasGyro;
            SDL_GameControllerClose(it->handle);
            controllers_.erase(it);
            InputSystem::Queue(InputEvent::Device(InputEventType::GamepadRemoved, instanceId));
            // The gyroscope is reported gone only when no source is left: with two gyro
            // controllers, unplugging the first sends just GamepadRemoved, and unplugging the
            // second sends GyroRemoved too, provided sensors_ is empty.
            if (gyro && sensors_.empty() &&
                std::none_of(controllers_.begin(), controllers_.end(), [](const Controller& c) { return c.hasGyro; })) {
                InputSystem::Queue(InputEvent::Device(InputEventType::GyroRemoved, instanceId));
            }
            return;
        }
    }
}

bool SdlInput::Poll(Window& window) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Handled in queue order, so GamepadAdded is queued ahead of the controller's own button
        // and axis events.
        if (event.type == SDL_CONTROLLERDEVICEADDED) {
            OpenController(event.cdevice.which);
        } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
            CloseController(event.cdevice.which);
        } else {
            QueueEvent(event);
        }
        window.HandleEvent(event);
    }
    // Read after the loop, so events that follow a close request are still delivered.
    return !window.quitRequested();
}

void SdlInput::StartTextInput() {
    SDL_StartTextInput();
}
void SdlInput::StopTextInput() {
    SDL_StopTextInput();
}

bool SdlInput::IsScreenKeyboardShown() const {
    SDL_Window* focus = SDL_GetKeyboardFocus();
    // SDL asks about a particular window; without keyboard focus the answer is false.
    return focus && SDL_IsScreenKeyboardShown(focus) == SDL_TRUE;
}

bool SdlInput::HasScreenKeyboardSupport() const {
    return SDL_HasScreenKeyboardSupport() == SDL_TRUE;
}

void SdlInput::SetCursorVisible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlInput::SetCursorLocked(bool locked) {
    // Relative mode hides the cursor and keeps reporting motion even when it would have met the
    // screen edge. A failure is only logged.
    if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0) {
        LogWarningf("Input: the cursor could not be {}: {}", locked ? "locked" : "released", SDL_GetError());
    }
}

// Builds an SDL cursor from the texture's pixels and swaps it in. A null or zero-sized image
// selects the default cursor; if building one fails, the method returns early and the previous
// cursor stays.
void SdlInput::SetCursorImage(const Texture2D* image, glm::ivec2 hotSpot) {
    SDL_Cursor* cursor = nullptr;
    if (image && image->width() > 0 && image->height() > 0) {
        const int w = image->width();
        const int h = image->height();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            // The texture's rows run bottom first, the surface's top first.
            for (int y = 0; y < h; ++y) {
                // Rows are stepped by pitch, since SDL may pad them beyond w * 4 bytes.
                auto* row = static_cast<unsigned char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
                for (int x = 0; x < w; ++x) {
                    const Color32 c = image->GetPixel32(x, h - 1 - y);
                    row[x * 4 + 0] = c.r;
                    row[x * 4 + 1] = c.g;
                    row[x * 4 + 2] = c.b;
                    row[x * 4 + 3] = c.a;
                }
            }
            // The hot spot has to lie inside the image: x = 40 on a 32-pixel-wide image becomes
            // 31.
            cursor = SDL_CreateColorCursor(surface, std::clamp(hotSpot.x, 0, w - 1), std::clamp(hotSpot.y, 0, h - 1));
            // The cursor keeps its own copy of the picture, so the surface can go.
            SDL_FreeSurface(surface);
        }
        if (!cursor) {
            LogWarningf("Input: the cursor image could not be set: {}", SDL_GetError());
            return;
        }
    }
    // The new cursor is set before the old one is freed, so the cursor in use is not the one being
    // freed. For the default cursor, cursor_ becomes null, as that one belongs to SDL.
    SDL_SetCursor(cursor ? cursor : SDL_GetDefaultCursor());
    if (cursor_) {
        SDL_FreeCursor(cursor_);
    }
    cursor_ = cursor;
}

void SdlInput::SetGyroscopeEnabled(bool enabled) {
    // Remembered for OpenController, which applies it to controllers connected later.
    gyroEnabled_ = enabled;
    for (auto& controller : controllers_) {
        if (controller.hasGyro) {
            SDL_GameControllerSetSensorEnabled(controller.handle, SDL_SENSOR_GYRO, enabled ? SDL_TRUE : SDL_FALSE);
        }
    }
}

// Letters and printable keys share ASCII values with the engine, contiguous ranges are shifted,
// and the rest go through the switch. 0 equals KeyCode::None.
int SdlInput::KeyCodeOf(int sdlKey) {
    if (sdlKey >= 'A' && sdlKey <= 'Z') {
        return sdlKey - 'A' + KeyCode::A;
    }
    if ((sdlKey >= 32 && sdlKey < 127 && (sdlKey < 'A' || sdlKey > 'Z')) || sdlKey == SDLK_BACKSPACE ||
        sdlKey == SDLK_TAB || sdlKey == SDLK_RETURN || sdlKey == SDLK_ESCAPE || sdlKey == SDLK_DELETE) {
        return sdlKey;
    }
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) {
        // SDLK_F1 + 4 gives 286, the code of F5.
        return KeyCode::F1 + (sdlKey - SDLK_F1);
    }
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9) {
        // SDL places keypad 0 after 9, so 1 to 9 are shifted as a range and 0 is left to the
        // switch. SDLK_KP_3 gives 256 + 1 + 2 = 259.
        return KeyCode::Keypad0 + 1 + (sdlKey - SDLK_KP_1);
    }
    switch (sdlKey) {
    case SDLK_KP_0:
        return KeyCode::Keypad0;
    case SDLK_KP_PERIOD:
        return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE:
        return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY:
        return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS:
        return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS:
        return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER:
        return KeyCode::KeypadEnter;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    default:
        return 0;
    }
}

} // namespace engine
