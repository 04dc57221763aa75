/*
 * Collects reset callbacks in one list and runs them in the order they were registered.
 */
#include "engine/core/Statics.h"

#include <vector>

namespace engine {

namespace {
// A function-local static is built on first use, so registrations made while other files' statics
// initialise find the list ready.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

bool Statics::Register(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void Statics::ResetAll() {
    for (auto& reset : Resets()) {
        reset();
    }
}

} // namespace engine
