/*
 * Ties one Navigator to a scene and reports through static events when the root view opens or
 * closes. Awake publishes the holder as the current instance, and SetUp later builds the navigator
 * from the scene's fields, called from Start or from PushView, whichever comes first. Closing is
 * noticed through the navigator's OnPopView, by comparing view types.
 */
#include "shell/NavigatorHolder.h"

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/SceneObject.h"

namespace Hollowmark::Game {

NavigatorHolder* NavigatorHolder::_instance = nullptr;
engine::Event<> NavigatorHolder::OnRootViewPushed;
engine::Event<> NavigatorHolder::OnRootViewClosed;

namespace {
// Hands the engine a callback that returns the static members to their empty state.
const bool registered = engine::Statics::Register([] {
    NavigatorHolder::_instance = nullptr;
    NavigatorHolder::OnRootViewPushed.Clear();
    NavigatorHolder::OnRootViewClosed.Clear();
});
} // namespace

bool NavigatorHolder::HasAnyView() {
    return _instance && _instance->_navigator && _instance->_navigator->HasAnyView();
}

void NavigatorHolder::Awake() {
    _instance = this;
}

void NavigatorHolder::Start() {
    SetUp();
    if (_pushViewOnStart) {
        PushView();
    }
}

void NavigatorHolder::SetUp() {
    // Both Start and PushView call this, so a second call must keep the existing navigator;
    // replacing it would lose the stack of open views.
    if (_navigator) {
        return;
    }
    _viewToPushType = _viewToPush;
    if (!_viewsHolder) {
        engine::LogError("NavigatorHolder: no views holder; no view can be opened");
        return;
    }
    _navigator = std::make_unique<Navigator>(&_viewsHolder->transform());
    _navigator->OnPopView.Add([this](IView& view) {
        // Views of other types opened above the root pop without raising the closed event.
        if (_viewToPushType.valid() && view.viewType() == _viewToPushType) {
            OnRootViewClosed.Invoke();
        }
    });
}

void NavigatorHolder::PushView() {
    SetUp();
    if (!_navigator || !_viewToPushType.valid()) {
        engine::LogError("NavigatorHolder: no root view to open");
        return;
    }
    if (_navigator->PushView(_viewToPushType)) {
        OnRootViewPushed.Invoke();
    }
}

// Subscribers of one scene never hear the events of the next.
void NavigatorHolder::OnDestroy() {
    // A newer holder may already have taken the slot in its Awake, and must not be unset by an
    // older one.
    if (_instance == this) {
        _instance = nullptr;
    }
    OnRootViewPushed.Clear();
    OnRootViewClosed.Clear();
}

} // namespace Hollowmark::Game
