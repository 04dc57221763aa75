#pragma once

#include "engine/audio/AudioClip.h"

#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

// Waits (up to five seconds of wall time) for the audio loader thread, calling step between looks.
inline bool WaitForLoader(const std::function<bool()>& done, const std::function<void()>& step = {}) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        if (step) {
            step();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline bool WaitForHeader(const engine::AudioClip& clip) {
    return WaitForLoader([&] { return clip.loadState() != engine::AudioClip::LoadState::Loading; });
}

} // namespace testing_support
