#pragma once

#include <functional>

namespace engine {

// The device's haptic pulse. The desktop build plugs the gamepad's rumble in as the handler; without one a
// pulse is only counted.
class Haptics {
public:
    static void HeavyPulse();
    static int pulseCount();
    static void SetHandler(std::function<void()> handler);
};

} // namespace engine
