#pragma once

#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Hollowmark";
    int width = 1280;
    int height = 720;
    bool visible = true;
    bool resizable = true;
    bool vsync = true;
};

// An SDL window with an OpenGL 3.3 core context (current after creation). Works with SDL's offscreen video driver
// for headless tests. Destroy the render device before its window.
class Window {
public:
    // Null (and an error logged) when video or the context cannot be had.
    static std::unique_ptr<Window> Create(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drawable size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    void SetTitle(const std::string& title);
    void MakeCurrent();
    void SwapBuffers();

    // SDL's number for the window, which its events carry.
    unsigned id() const;
    // Quit and size changes. The input layer reads SDL's queue and passes every event through here.
    void HandleEvent(const SDL_Event& event);
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

private:
    Window() = default;
    void RefreshSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool quitRequested_ = false;
};

} // namespace engine
