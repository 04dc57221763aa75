/*
 * Keeps one on-screen control's position, size and alpha in the preferences. Start records the
 * defaults and then applies what was saved; the setters change the control and store the value in
 * one step. The configurator's two events drive the rest: closing its view applies the saved
 * values again, and a reset brings back the defaults and deletes the saved ones.
 */
#include "shell/TouchScreenItemRepositioner.h"

#include "shell/PreferenceExtensions.h"
#include "shell/ScreenControlsConfigurator.h"

#include "engine/core/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Hollowmark::Game {

using engine::Prefs;

void TouchScreenItemRepositioner::Start() {
    closedToken_ = ScreenControlsConfigurator::OnViewClosed.Add([this] { UpdatePosition(); });
    resetToken_ = ScreenControlsConfigurator::ResetToDefaults.Add([this] { Reset(); });
    // The object's name prefixes every key: a control named "Jump" uses "Jump_position" and
    // "Jump_default_position". Controls with equal names would share their values, and a renamed
    // one no longer finds its own.
    _buttonId = sceneObject().name();
    _defaultPositionKey = _buttonId + "_default_position";
    _defaultSizeKey = _buttonId + "_default_size";
    _defaultAlphaKey = _buttonId + "_default_alpha";
    _positionKey = _buttonId + "_position";
    _sizeKey = _buttonId + "_size";
    _alphaKey = _buttonId + "_alpha";
    _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    _rectTransform = GetComponent<engine::ui::RectTransform>();
    engine::ui::Canvas::UpdateAll(engine::Screen::width, engine::Screen::height); // the scene's layout, laid out
    // Must come before UpdatePosition, while the control still has the scene's values; afterwards
    // a saved layout would be recorded as the default.
    SaveDefaultValues();
    UpdatePosition();
}

void TouchScreenItemRepositioner::OnDestroy() {
    // The handlers capture this, so they must not outlive the component.
    ScreenControlsConfigurator::OnViewClosed.Remove(closedToken_);
    ScreenControlsConfigurator::ResetToDefaults.Remove(resetToken_);
}

glm::vec3 TouchScreenItemRepositioner::Position() const {
    return _rectTransform ? _rectTransform->position() : glm::vec3(0.0f);
}
void TouchScreenItemRepositioner::Position(const glm::vec3& value) {
    if (_rectTransform) {
        _rectTransform->position(value);
    }
    PreferenceExtensions::SetVector3(_positionKey, value);
}

glm::vec2 TouchScreenItemRepositioner::Size() const {
    return _rectTransform ? _rectTransform->sizeDelta() : glm::vec2(0.0f);
}
void TouchScreenItemRepositioner::Size(const glm::vec2& value) {
    if (_rectTransform) {
        _rectTransform->sizeDelta(value);
    }
    PreferenceExtensions::SetVector2(_sizeKey, value);
}

float TouchScreenItemRepositioner::Alpha() const {
    return _canvasGroup ? _canvasGroup->alpha() : 1.0f;
}
// The value is stored even without a canvas group, although the getter then still answers 1.
void TouchScreenItemRepositioner::Alpha(float value) {
    if (_canvasGroup) {
        _canvasGroup->alpha(value);
    }
    Prefs::SetFloat(_alphaKey, value);
}

// The suffixed keys hold the values, so the position and size defaults are the scene's at every start.
void TouchScreenItemRepositioner::SaveDefaultValues() {
    if (!Prefs::HasKey(_defaultPositionKey)) {
        PreferenceExtensions::SetVector3(_defaultPositionKey, Position());
    }
    if (!Prefs::HasKey(_defaultSizeKey)) {
        PreferenceExtensions::SetVector2(_defaultSizeKey, Size());
    }
    // Alpha is stored under this very key, so later starts find it and keep the first recorded
    // value.
    if (!Prefs::HasKey(_defaultAlphaKey)) {
        Prefs::SetFloat(_defaultAlphaKey, Alpha());
    }
}

// The current value is the fallback for each read, so a control with nothing saved stays as it is.
void TouchScreenItemRepositioner::UpdatePosition() {
    if (_rectTransform) {
        _rectTransform->position(PreferenceExtensions::GetVector3(_positionKey, Position()));
        _rectTransform->sizeDelta(PreferenceExtensions::GetVector2(_sizeKey, Size()));
    }
    if (_canvasGroup) {
        _canvasGroup->alpha(Prefs::GetFloat(_alphaKey, Alpha()));
    }
}

// Writes to the components directly, because the setters would store the defaults as saved values.
void TouchScreenItemRepositioner::Reset() {
    if (_rectTransform) {
        _rectTransform->position(PreferenceExtensions::GetVector3(_defaultPositionKey, Position()));
        _rectTransform->sizeDelta(PreferenceExtensions::GetVector2(_defaultSizeKey, Size()));
    }
    if (_canvasGroup) {
        _canvasGroup->alpha(Prefs::GetFloat(_defaultAlphaKey, Alpha()));
    }
    // With these keys gone, a later UpdatePosition falls back to the current values, which are now
    // the defaults.
    Prefs::DeleteKey(_alphaKey);
    PreferenceExtensions::DeleteVector2Key(_sizeKey);
    PreferenceExtensions::DeleteVector3Key(_positionKey);
}

} // namespace Hollowmark::Game
