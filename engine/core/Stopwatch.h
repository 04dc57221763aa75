/*
 * Sums the time of several start-stop stretches on the steady clock, which changes of the system
 * time do not move. elapsed_ holds the finished stretches; while the watch runs, a read adds the
 * one since started_.
 */
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

class Stopwatch {
public:
    void Start() {
        // A Start while running is ignored, so the stretch in progress keeps its beginning.
        if (!running_) {
            started_ = Clock::now();
            running_ = true;
        }
    }
    void Stop() {
        if (running_) {
            elapsed_ += Clock::now() - started_;
            running_ = false;
        }
    }
    void Reset() {
        // Reset also stops the watch. Restart relies on that, since Start does nothing while
        // running_ is true.
        elapsed_ = {};
        running_ = false;
    }
    void Restart() {
        Reset();
        Start();
    }
    bool IsRunning() const { return running_; }
    double ElapsedSeconds() const { return std::chrono::duration<double>(Elapsed()).count(); }
    int64_t ElapsedMilliseconds() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Elapsed()).count();
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration Elapsed() const { return running_ ? elapsed_ + (Clock::now() - started_) : elapsed_; }
    Clock::time_point started_{};
    Clock::duration elapsed_{};
    bool running_ = false;
};

} // namespace engine
