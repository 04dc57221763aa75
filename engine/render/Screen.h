#pragma once

namespace engine {

// The size of the screen in pixels; the window layer keeps it current, headless runs keep the default.
struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
};

} // namespace engine
