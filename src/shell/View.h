#pragma once

#include "shell/Extensions.h"
#include "shell/IView.h"
#include "shell/InputManager.h"

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace Hollowmark::Game {

class Navigator;

// A shell screen: a scene component built from the resource "Views/" + its class's TypeName, with one presenter
// of class TPresenter. Its object is shown while the view is on top of its navigator's stack; the top view
// answers the back action. A view that overrides Update calls View::Update.
template <typename TPresenter> class View : public engine::Component, public IView {
public:
    // Null once the navigator is gone.
    Game::Navigator* Navigator() const { return navigator_.get(); }
    TPresenter* Presenter() const { return presenter_.get(); }

    // Stores the presenter (null when it is not a TPresenter) and the navigator (never null), then runs
    // OnViewInitialized.
    virtual void Initialize(std::shared_ptr<IPresenter> presenter, Game::Navigator* navigator) override {
        presenter_ = std::dynamic_pointer_cast<TPresenter>(std::move(presenter));
        if (!navigator) {
            throw std::invalid_argument("navigator");
        }
        navigator_ = navigator;
        OnViewInitialized();
    }
    virtual void DestroyView() override {
        OnViewDestroyed();
        engine::Destroy(sceneObject());
    }
    virtual void Disable() override { sceneObject().SetActive(false); }
    virtual void Enable() override { sceneObject().SetActive(true); }
    virtual void OnBackButtonPressed();
    virtual void OnViewInitialized() {}
    virtual void OnViewDestroyed() {}
    virtual void OnViewEnabled() {}
    virtual void OnViewDisabled() {}

    // The view's own class; its name is that of the class its presenter presents.
    ViewType viewType() const override { return {typeid(*this), TPresenter::ViewClass::TypeName}; }
    engine::Component& component() override { return *this; }

    void Update() override {
        if (InputManager::EscapeKeyPressed() && Extensions::IsLastSibling(&transform())) {
            OnBackButtonPressed();
        }
    }
    void OnEnable() override { OnViewEnabled(); }
    void OnDisable() override { OnViewDisabled(); }

private:
    std::shared_ptr<TPresenter> presenter_;
    engine::Ref<Game::Navigator> navigator_;
};

} // namespace Hollowmark::Game

#include "shell/Navigator.h"

namespace Hollowmark::Game {

template <typename TPresenter> void View<TPresenter>::OnBackButtonPressed() {
    if (Game::Navigator* navigator = navigator_.get()) {
        navigator->PopView(*this);
    }
}

} // namespace Hollowmark::Game
