/*
 * Steps the frame clock by one frame or puts it back to its starting values; time and
 * realtimeSinceStartup are copied from double sums.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::Reset() {
    deltaTime = unscaledDeltaTime = time = unscaledTime = realtimeSinceStartup = 0.0f;
    timeScale = 1.0f;
    fixedDeltaTime = 0.02f;
    maxDeltaTime = 0.1f;
    frameCount = 0;
    targetFrameRate = -1;
    timeAsDouble = realtimeAsDouble = 0.0;
}

void Time::Advance(float realSeconds) {
    realSeconds = std::max(realSeconds, 0.0f);
    // With maxDeltaTime 0.1 and timeScale 0.5, a frame of 0.3 s gives unscaledDeltaTime 0.1 and
    // deltaTime 0.05, while realtimeAsDouble still gains the whole 0.3.
    unscaledDeltaTime = std::min(realSeconds, maxDeltaTime);
    deltaTime = unscaledDeltaTime * timeScale;
    timeAsDouble += deltaTime;
    realtimeAsDouble += realSeconds;
    time = static_cast<float>(timeAsDouble);
    unscaledTime += unscaledDeltaTime;
    realtimeSinceStartup = static_cast<float>(realtimeAsDouble);
    ++frameCount;
}

} // namespace engine
