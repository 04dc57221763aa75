#include "shell/NavigatorHolder.h"

#include "engine/core/Statics.h"

namespace Hollowmark::Game {

NavigatorHolder* NavigatorHolder::_instance = nullptr;
engine::Event<> NavigatorHolder::OnRootViewPushed;
engine::Event<> NavigatorHolder::OnRootViewClosed;

namespace {
const bool registered = engine::Statics::Register([] {
    NavigatorHolder::_instance = nullptr;
    NavigatorHolder::OnRootViewPushed.Clear();
    NavigatorHolder::OnRootViewClosed.Clear();
});
} // namespace

bool NavigatorHolder::HasAnyView() {
    return _instance != nullptr && _instance->openViews_ > 0;
}

void NavigatorHolder::PushView() {
    ++openViews_;
    OnRootViewPushed.Invoke();
}

void NavigatorHolder::RootViewPopped() {
    if (openViews_ > 0) {
        --openViews_;
    }
    OnRootViewClosed.Invoke();
}

void NavigatorHolder::Awake() {
    _instance = this;
}

// The scene sets the flag after the component is added, so it is read once the set-up has returned.
void NavigatorHolder::Start() {
    if (_pushViewOnStart) {
        PushView();
    }
}

// Subscribers of one scene never hear the events of the next.
void NavigatorHolder::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
    }
    OnRootViewPushed.Clear();
    OnRootViewClosed.Clear();
}

} // namespace Hollowmark::Game
