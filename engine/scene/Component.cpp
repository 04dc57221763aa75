/*
 * Holds the parts of a component that need its object or scene: switching it on and off with
 * matched callbacks, and handing routines and timers to the scene, which gets the component as
 * their owner. These calls go through object_, which is still null during construction.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::enabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    // On an inactive object only the flag changes, with no callback.
    enabled_ = value;
    if (!object_ || !object_->activeInHierarchy()) {
        return;
    }
    if (value && !enabledCalled_) {
        // Set before the callback, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        enabledCalled_ = true;
        OnEnable();
    } else if (!value && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) { return scene().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { scene().StopRoutine(*this, handle); }
void Component::StopAllRoutines() { scene().StopAllRoutines(*this); }

TimerHandle Component::InvokeRepeating(std::function<void()> fn, float delay, float period) {
    return scene().AddTimer(*this, std::move(fn), delay, period);
}
void Component::CancelInvoke() { scene().CancelTimers(*this); }
void Component::CancelInvoke(TimerHandle handle) { scene().CancelTimer(*this, handle); }
bool Component::IsInvoking() const { return scene().HasTimers(*this); }

} // namespace engine
