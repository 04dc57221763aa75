#pragma once

#include "shell/Presenter.h"
#include "shell/View.h"

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"

namespace engine {
class Scene;
class SceneObject;
} // namespace engine
namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace Hollowmark::Game {

class ScreenControlsConfiguratorPresenter;
class TouchScreenItemRepositioner;

// The on-screen control layout editor: the selected control grows, shrinks and fades by the buttons' steps,
// reset returns every control to its scene layout, and closing the view makes the game's controls read the new
// layout.
class ScreenControlsConfigurator : public View<ScreenControlsConfiguratorPresenter> {
public:
    static constexpr const char* TypeName = "ScreenControlsConfigurator";

    static engine::Event<> OnViewClosed;
    static engine::Event<> ResetToDefaults;

    engine::Ref<TouchScreenItemRepositioner> _currentButton;
    engine::Ref<engine::ui::Text> _currentButtonNameText;
    engine::Ref<engine::ui::Button> _alphaPlusBtn, _alphaMinusBtn, _sizePlusBtn, _sizeMinusBtn, _resetToDefaultsBtn,
        _backBtn;
    float _changeSizeValue = 20.0f;
    float _changeAlphaValue = 0.1f;

    TouchScreenItemRepositioner* CurrentButton() const { return _currentButton.get(); }
    // Also shows the control's id.
    void CurrentButton(TouchScreenItemRepositioner* value);

    // Nothing without a current button, or at an alpha of 1 (0) by approximate comparison; no bounds otherwise.
    void OnAlphaPlusBtnClicked();
    void OnAlphaMinusBtnClicked();
    void OnSizePlusBtnClicked();
    void OnSizeMinusBtnClicked();

    void OnViewInitialized() override;
    void OnViewDestroyed() override;

    // The view's resource: the editor's buttons over a copy of every on-screen control, each copy under the
    // control's own name (so it edits that control's stored layout) and dragged by its DragAndDrop.
    static engine::SceneObject& Build(engine::Scene& scene, engine::SceneObject* parent);

private:
    static const bool registered_;
};

class ScreenControlsConfiguratorPresenter : public Presenter<ScreenControlsConfigurator> {
public:
    using Presenter::Presenter;
};

} // namespace Hollowmark::Game
