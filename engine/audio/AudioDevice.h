#pragma once

#include <glm/vec3.hpp>

namespace engine {

// Where sound goes: OpenAL's default output, or the null device, which plays nothing but advances play heads
// with the engine's real time so that sources end after their clips' length. The null device is in use until
// Open finds an output.
class AudioDevice {
public:
    enum class Kind { Null, OpenAL };

    // Opens the default output. Falls back to the null device, with one log line, when SDL_AUDIODRIVER is "dummy"
    // or no output opens. Call before any source plays.
    static Kind Open();
    static void Close();
    static Kind kind();
    static bool isNull() { return kind() == Kind::Null; }

    // Once a frame on the main thread: hands loader results over, feeds streamed sources, drops ended one-shots
    // and puts the listener on the main camera.
    static void Update();

    // Listener in world space (left-handed, y up); Update sets it from the main camera.
    static void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up);
};

} // namespace engine
