#pragma once

#include "shell/Presenter.h"
#include "shell/View.h"

#include "engine/scene/Ref.h"

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace engine::ui {
class Button;
}

namespace Hollowmark::Game {

class GamepadRebindView;

class GamepadRebindViewPresenter : public Presenter<GamepadRebindView> {
public:
    explicit GamepadRebindViewPresenter(IView& view) : Presenter(view) {}
};

// The gamepad rebind screen: one rebinding row per action that has a gamepad binding, a reset of every binding
// override, and the overlay shown while a rebinding waits for its button.
class GamepadRebindView : public View<GamepadRebindViewPresenter> {
public:
    static constexpr const char* TypeName = "GamepadRebindView";

    // Set in the view's resource.
    engine::Ref<engine::ui::Button> _backButton;
    engine::Ref<engine::ui::Button> _resetAllButton;
    engine::Ref<engine::ui::Button> _closeOverlayButton;
    engine::Ref<engine::SceneObject> _rebindOverlay;

    void OnViewInitialized() override;
    // While a rebinding waits, the back action is the button being bound (the gamepad's East button is bound to
    // it): only the overlay's close button ends the wait.
    void OnBackButtonPressed() override;

    static engine::SceneObject& Build(engine::Scene& scene, engine::SceneObject* parent);
};

} // namespace Hollowmark::Game
