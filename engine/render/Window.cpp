/*
 * Opens an SDL window with an OpenGL 3.3 core context and follows its drawable size and quit
 * requests through SDL events. Create starts video once per process, sets the context attributes,
 * makes the window and then the context, and reads the size last; the other methods work on the
 * two handles it stored.
 */
#include "engine/render/Window.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

namespace {

// Video and the GL library stay up for the life of the process once started: the GL driver keeps one-time
// allocations that only its loaded module can reach, and tests open many windows in turn.
bool StartVideo() {
    static bool started = false;
    if (started) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogErrorf("Window: video could not start: {}", SDL_GetError());
        return false;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        LogErrorf("Window: OpenGL could not be loaded: {}", SDL_GetError());
        // Undoes the first step, so a later call, which still finds started false, can try both
        // again.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    started = true;
    return true;
}

} // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
    if (!StartVideo()) {
        return nullptr;
    }
    // SDL reads these attributes while it creates the window and the context, so they are set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    // From here on an early return runs the destructor, which frees whichever handle was already
    // made.
    std::unique_ptr<Window> window(new Window());
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!window->window_) {
        LogErrorf("Window: could not create a {}x{} window: {}", options.width, options.height, SDL_GetError());
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        LogErrorf("Window: no OpenGL 3.3 core context: {}", SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    // Adaptive vsync (-1) is tried first; where the driver refuses it, plain vsync (1) is used.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) {
        SDL_GL_SetSwapInterval(1);
    } else if (!options.vsync) {
        SDL_GL_SetSwapInterval(0);
    }
    window->RefreshSize();
    return window;
}

Window::~Window() {
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

unsigned Window::id() const {
    return SDL_GetWindowID(window_);
}

void Window::HandleEvent(const SDL_Event& event) {
    // SDL_QUIT names no window and so counts whatever the id; window events must carry this
    // window's id.
    if (event.type == SDL_QUIT) {
        quitRequested_ = true;
    } else if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window_)) {
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            quitRequested_ = true;
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            RefreshSize();
        }
    }
}

void Window::RefreshSize() {
    // With high DPI the drawable can exceed the window's size: 1280x720 at a scale of 2 gives
    // 2560x1440.
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
}

} // namespace engine
