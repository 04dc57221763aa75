#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Hollowmark::Game {

// Owns the shell's stack of views in a scene and tells the game when its root view opens and closes.
class NavigatorHolder : public engine::Component {
public:
    static NavigatorHolder* _instance;
    static engine::Event<> OnRootViewPushed;
    static engine::Event<> OnRootViewClosed;

    bool _pushViewOnStart = false;

    // True while the current holder has a view open.
    static bool HasAnyView();

    // Opens the root view, then raises OnRootViewPushed.
    void PushView();
    // The navigator's answer to the root view being popped: raises OnRootViewClosed.
    void RootViewPopped();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // There are no views or presenters yet: only the root view is tracked.
    int openViews_ = 0;
};

} // namespace Hollowmark::Game
