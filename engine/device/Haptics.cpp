/*
 * Counts heavy pulses and passes each on to the handler if one is set; the count returns to zero
 * with the statics.
 */
#include "engine/device/Haptics.h"

#include "engine/core/Statics.h"

namespace engine {

namespace {
int count = 0;
std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}
const bool registered = Statics::Register([] { count = 0; });
} // namespace

void Haptics::HeavyPulse() {
    ++count;
    // Calling an empty std::function throws, so a pulse without a handler stops at the count.
    if (Handler()) {
        Handler()();
    }
}

int Haptics::pulseCount() {
    return count;
}

void Haptics::SetHandler(std::function<void()> handler) {
    Handler() = std::move(handler);
}

} // namespace engine
