#pragma once

namespace engine {

// The clock of the frame loop; advanced only by Engine::Tick, never by the wall clock.
class Time {
public:
    static inline float deltaTime = 0.0f;         // game seconds of this frame (real delta x timeScale)
    static inline float unscaledDeltaTime = 0.0f; // real seconds of this frame, clamped to maxDeltaTime
    static inline float time = 0.0f;              // game seconds since start
    static inline float unscaledTime = 0.0f;
    static inline float realtimeSinceStartup = 0.0f;
    static inline float timeScale = 1.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float maxDeltaTime = 0.1f;
    static inline int frameCount = 0;
    static inline int targetFrameRate = -1; // -1: as fast as the display allows

    // Double precision sums behind the float views, so long sessions and waits do not drift.
    static inline double timeAsDouble = 0.0;
    static inline double realtimeAsDouble = 0.0;

    static void Reset();
    static void Advance(float realSeconds);
};

} // namespace engine
