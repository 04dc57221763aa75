#pragma once

#include <functional>

namespace engine {

// Registry of resets for mutable statics, so each test starts from the state a fresh run has.
class Statics {
public:
    // Returns true so it can initialise a namespace-scope flag: `const bool registered = Statics::Register(...)`.
    static bool Register(std::function<void()> reset);
    static void ResetAll();
};

} // namespace engine
