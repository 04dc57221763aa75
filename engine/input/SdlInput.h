#pragma once

#include "engine/input/InputSystem.h"

#include <memory>
#include <vector>

struct _SDL_GameController;
struct _SDL_Sensor;
struct SDL_Cursor;

namespace engine {

class Window;

// The desktop's input devices through SDL: keyboard, mouse, touch, game controllers (SDL's mapping database) and
// gyroscopes. It is the one reader of SDL's event queue: input goes into the input system's queue, converted
// to bottom-left screen pixels, and every event is also handed to the window.
class SdlInput final : public InputBackend {
public:
    // Null (and an error logged) when SDL's event layer cannot start.
    static std::unique_ptr<SdlInput> Start();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Drains SDL's queue. False once the window was asked to close.
    bool Poll(Window& window);

    void StartTextInput() override;
    void StopTextInput() override;
    bool IsScreenKeyboardShown() const override;
    bool HasScreenKeyboardSupport() const override;
    void SetCursorVisible(bool visible) override;
    void SetCursorLocked(bool locked) override;
    void SetCursorImage(const Texture2D* image, glm::ivec2 hotSpot) override;
    void SetGyroscopeEnabled(bool enabled) override;

    // The engine's key code of an SDL key symbol; 0 for keys the engine does not number.
    static int KeyCodeOf(int sdlKey);

private:
    SdlInput() = default;
    void OpenController(int deviceIndex);
    void CloseController(int instanceId);

    struct Controller {
        int id;
        _SDL_GameController* handle;
        bool hasGyro;
    };
    std::vector<Controller> controllers_;
    std::vector<_SDL_Sensor*> sensors_;
    bool gyroEnabled_ = false;
    SDL_Cursor* cursor_ = nullptr;
};

} // namespace engine
