#include "shell/ScreenControlsConfigurator.h"

#include "shell/Navigator.h"
#include "shell/TouchScreenItemRepositioner.h"

#include "engine/core/Statics.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Hollowmark::Game {

engine::Event<> ScreenControlsConfigurator::OnViewClosed;
engine::Event<> ScreenControlsConfigurator::ResetToDefaults;

const bool ScreenControlsConfigurator::registered_ = [] {
    engine::Statics::Register([] {
        OnViewClosed.Clear();
        ResetToDefaults.Clear();
    });
    return Navigator::RegisterPresenter<ScreenControlsConfiguratorPresenter>();
}();

namespace {
// The engine's approximate float comparison.
bool Approximately(float a, float b) {
    return std::fabs(a - b) <
           std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8.0f);
}
} // namespace

void ScreenControlsConfigurator::CurrentButton(TouchScreenItemRepositioner* value) {
    _currentButton = value;
    if (_currentButtonNameText && value) {
        _currentButtonNameText->text(value->ButtonId());
    }
}

void ScreenControlsConfigurator::OnAlphaPlusBtnClicked() {
    TouchScreenItemRepositioner* button = _currentButton.get();
    if (!button || Approximately(button->Alpha(), 1.0f)) {
        return;
    }
    button->Alpha(button->Alpha() + _changeAlphaValue);
}

void ScreenControlsConfigurator::OnAlphaMinusBtnClicked() {
    TouchScreenItemRepositioner* button = _currentButton.get();
    if (!button || Approximately(button->Alpha(), 0.0f)) {
        return;
    }
    button->Alpha(button->Alpha() - _changeAlphaValue);
}

void ScreenControlsConfigurator::OnSizePlusBtnClicked() {
    if (TouchScreenItemRepositioner* button = _currentButton.get()) {
        button->Size(button->Size() + glm::vec2(_changeSizeValue));
    }
}

void ScreenControlsConfigurator::OnSizeMinusBtnClicked() {
    if (TouchScreenItemRepositioner* button = _currentButton.get()) {
        button->Size(button->Size() - glm::vec2(_changeSizeValue));
    }
}

void ScreenControlsConfigurator::OnViewInitialized() {
    auto wire = [](const engine::Ref<engine::ui::Button>& button, std::function<void()> action) {
        if (button) {
            button->onClick.Add(std::move(action));
        }
    };
    wire(_alphaPlusBtn, [this] { OnAlphaPlusBtnClicked(); });
    wire(_alphaMinusBtn, [this] { OnAlphaMinusBtnClicked(); });
    wire(_sizePlusBtn, [this] { OnSizePlusBtnClicked(); });
    wire(_sizeMinusBtn, [this] { OnSizeMinusBtnClicked(); });
    wire(_resetToDefaultsBtn, [] { ResetToDefaults.Invoke(); });
    wire(_backBtn, [this] { OnBackButtonPressed(); });
}

void ScreenControlsConfigurator::OnViewDestroyed() {
    OnViewClosed.Invoke();
}

} // namespace Hollowmark::Game
