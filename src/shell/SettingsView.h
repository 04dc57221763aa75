#pragma once

#include "shell/Presenter.h"
#include "shell/View.h"

#include "engine/scene/Ref.h"

#include <string>

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace engine::ui {
class Button;
class Dropdown;
class InputField;
class Toggle;
} // namespace engine::ui

namespace Hollowmark::Game {

class SettingsView;

class SettingsViewPresenter : public Presenter<SettingsView> {
public:
    explicit SettingsViewPresenter(IView& view) : Presenter(view) {}
};

// The settings screen: every control writes its settings field the moment it changes (there is no cancel), the
// log level restarts the logger at once, and closing the screen writes the settings file.
class SettingsView : public View<SettingsViewPresenter> {
public:
    static constexpr const char* TypeName = "SettingsView";
    // The on-screen control layout editor's view, pushed by name: it lives with the on-screen controls.
    static constexpr const char* ScreenControlsViewName = "ScreenControlsConfigurator";

    // Set in the view's resource: one dropdown, 15 text fields, 18 toggles and three buttons.
    engine::Ref<engine::ui::Dropdown> _logLevelDropdown;
    engine::Ref<engine::ui::InputField> _maxFpsInputField;
    engine::Ref<engine::ui::InputField> _maxSavesCountInput;
    engine::Ref<engine::ui::InputField> _playerSpeed;
    engine::Ref<engine::ui::InputField> _playerSwimSpeed;
    engine::Ref<engine::ui::InputField> _defaultLightLevelInput;
    engine::Ref<engine::ui::InputField> _fov;
    engine::Ref<engine::ui::InputField> _mouseXSenstivityInputField;
    engine::Ref<engine::ui::InputField> _mouseYSenstivityInputField;
    engine::Ref<engine::ui::InputField> _touchXSenstivityInputField;
    engine::Ref<engine::ui::InputField> _touchYSenstivityInputField;
    engine::Ref<engine::ui::InputField> _gyroXSenstivityInputField;
    engine::Ref<engine::ui::InputField> _gyroYSenstivityInputField;
    engine::Ref<engine::ui::InputField> _gamepadXSenstivityInputField;
    engine::Ref<engine::ui::InputField> _gamepadYSenstivityInputField;
    engine::Ref<engine::ui::InputField> _gamepadMouseSenstivityInputField;
    engine::Ref<engine::ui::Toggle> _haptickFeedbackToggle;
    engine::Ref<engine::ui::Toggle> _enableGyroscopeToggle;
    engine::Ref<engine::ui::Toggle> _invertGyroscopeXAxisToggle;
    engine::Ref<engine::ui::Toggle> _invertGyroscopeYAxisToggle;
    engine::Ref<engine::ui::Toggle> _invertCameraXAxisToggle;
    engine::Ref<engine::ui::Toggle> _invertCameraYAxisToggle;
    engine::Ref<engine::ui::Toggle> _hideScreenControlsToggle;
    engine::Ref<engine::ui::Toggle> _prserveHudAspectRatioToggle;
    engine::Ref<engine::ui::Toggle> _fullscreenTouchCameraToggle;
    engine::Ref<engine::ui::Toggle> _showFpsToggle;
    engine::Ref<engine::ui::Toggle> _speakableNpcToggle;
    engine::Ref<engine::ui::Toggle> _contextUIEnabledToggle;
    engine::Ref<engine::ui::Toggle> _autoEatToggle;
    engine::Ref<engine::ui::Toggle> _autoKeyUseToggle;
    engine::Ref<engine::ui::Toggle> _infiniteMana;
    engine::Ref<engine::ui::Toggle> _godModToggle;
    engine::Ref<engine::ui::Toggle> _infiniteFlyMode;
    engine::Ref<engine::ui::Toggle> _noclipMode;
    engine::Ref<engine::ui::Button> _backButton;
    engine::Ref<engine::ui::Button> _configureScreenControlsButton;
    engine::Ref<engine::ui::Button> _showGamepadRebindViewButton;

    // Fills the controls from the settings model, then wires them.
    void OnViewInitialized() override;
    // Writes the settings file.
    void OnViewDestroyed() override;

    // The float text of a settings value: shortest, with a point ("0.3", "15").
    static std::string FloatText(float value);

    static engine::SceneObject& Build(engine::Scene& scene, engine::SceneObject* parent);
};

} // namespace Hollowmark::Game
