/*
 * Runs coroutines in steps that follow the frame clock. An awaiter notes in the promise what to
 * wait for, and Step resumes the coroutine once that condition holds. A routine that awaits
 * another starts it at once; if the child has to wait, the parent's promise takes ownership of it,
 * and later steps reach the innermost routine first.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <exception>

namespace engine {

namespace {
// Float sums of frame deltas can land a hair below the wait they should reach.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    failed = true;
    try {
        // Raises the current exception again so that the catch clauses can tell its kind; it goes
        // no further than the log.
        throw;
    } catch (const std::exception& e) {
        LogException(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        LogException("Routine stopped by an unknown exception");
    }
}

Routine::promise_type::~promise_type() {
    // A parent dropped midway takes its waiting child along, and the child's promise does the same
    // for its own.
    if (child) {
        child.destroy();
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    // Runs the child to its first wait right away. If it finishes without one, returning false
    // lets the parent go on without suspending.
    child.resume();
    if (child.done()) {
        child.destroy();
        child = {};
        return false;
    }
    auto& p = parent.promise();
    p.wait = Wait::Child;
    p.child = std::exchange(child, {});
    return true;
}

bool Routine::Ready(Handle handle) {
    const auto& p = handle.promise();
    switch (p.wait) {
    case Wait::None: return true;
    case Wait::NextFrame: return Time::frameCount > p.frame;
    // The frame check makes even a wait of 0 seconds last until a later frame. With until at 2.0,
    // a clock at 1.9999995 already passes thanks to the epsilon.
    case Wait::GameTime: return Time::frameCount > p.frame && Time::timeAsDouble + kTimeEpsilon >= p.until;
    case Wait::RealTime: return Time::frameCount > p.frame && Time::realtimeAsDouble + kTimeEpsilon >= p.until;
    // The predicate is not asked in the frame that set it; an empty one counts as met.
    case Wait::Until: return Time::frameCount > p.frame && (!p.predicate || p.predicate());
    case Wait::Child: return p.child && Ready(p.child);
    }
    return true;
}

bool Routine::Step(Handle handle) {
    auto& p = handle.promise();
    if (p.wait == Wait::Child) {
        // A child that finishes in this step falls through, so its parent resumes in the same call
        // and loses no frame.
        if (p.child && !p.child.done() && !Step(p.child)) {
            return false;
        }
        if (p.child) {
            p.child.destroy();
            p.child = {};
        }
    } else if (!Ready(handle)) {
        return false;
    }
    // Cleared before the resume, because the coroutine sets its next wait while it runs; clearing
    // afterwards would wipe that out.
    p.wait = Wait::None;
    p.predicate = nullptr;
    handle.resume();
    return handle.done();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::Wait::GameTime;
    p.frame = Time::frameCount;
    p.until = Time::timeAsDouble + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::Wait::RealTime;
    p.frame = Time::frameCount;
    p.until = Time::realtimeAsDouble + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::Wait::NextFrame;
    p.frame = Time::frameCount;
}

void WaitUntil::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = Routine::Wait::Until;
    p.frame = Time::frameCount;
    p.predicate = std::move(predicate);
}

} // namespace engine

