#pragma once

#include "shell/Navigator.h"
#include "shell/ViewType.h"

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace engine {
class SceneObject;
}

namespace Hollowmark::Game {

// Owns the shell's navigator in a scene, opens its root view and tells the game when that view opens and closes.
class NavigatorHolder : public engine::Component {
public:
    static NavigatorHolder* _instance;
    static engine::Event<> OnRootViewPushed;
    static engine::Event<> OnRootViewClosed;

    // Set in the scene.
    ViewType _viewToPush;                          // the root view's class
    engine::Ref<engine::SceneObject> _viewsHolder; // the views' parent
    bool _pushViewOnStart = false;

    // Set when the holder starts.
    ViewType _viewToPushType;
    std::unique_ptr<Navigator> _navigator;

    // True while the current holder's navigator has a view open.
    static bool HasAnyView();

    // Pushes the root view, then raises OnRootViewPushed (not when the view could not be opened).
    void PushView();

    void Awake() override;
    // The scene sets the fields after adding the component, so the navigator is made here.
    void Start() override;
    void OnDestroy() override;

private:
    void SetUp();
};

} // namespace Hollowmark::Game
