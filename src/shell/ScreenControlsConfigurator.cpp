/*
 * Edits the layout of the on-screen controls on copies of them. Build lays the editor's buttons
 * over one draggable copy per entry of ScreenControlPlaces, and gives each copy's drag component a
 * link back to the view. The step buttons act on the current control, which is set through
 * CurrentButton, and do nothing until there is one. Reset and closing are announced by two static
 * events, so their listeners need no pointer to the view.
 */
#include "shell/ScreenControlsConfigurator.h"

#include "shell/DragAndDrop.h"
#include "shell/Navigator.h"
#include "shell/ScreenControlsLayout.h"
#include "shell/ShellUi.h"
#include "shell/TouchScreenItemRepositioner.h"

#include "engine/core/Statics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Hollowmark::Game {

engine::Event<> ScreenControlsConfigurator::OnViewClosed;
engine::Event<> ScreenControlsConfigurator::ResetToDefaults;

// One initialiser does two jobs: it registers the callback that empties both events, and it
// registers the presenter. It stands below the events because statics of one source file are
// constructed in the order of their definitions.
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
    // The tolerance grows with the larger value, with a tiny floor for values near zero. Ten steps
    // of 0.1f from 0 give about 1.0000001 rather than 1; the difference is below 0.000001, so this
    // counts as equal and OnAlphaPlusBtnClicked stops there.
    return std::fabs(a - b) <
           std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8.0f);
}
} // namespace

// Null clears the selection, after which the step buttons do nothing; the name text changes only
// for a real control.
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
    // One step is _changeAlphaValue, so with the default an alpha of 0.5 becomes 0.6.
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
        // The same step is added to width and height, so a square stays square: 44 by 44 becomes
        // 64 by 64 with the default step of 20.
        button->Size(button->Size() + glm::vec2(_changeSizeValue));
    }
}

void ScreenControlsConfigurator::OnSizeMinusBtnClicked() {
    if (TouchScreenItemRepositioner* button = _currentButton.get()) {
        button->Size(button->Size() - glm::vec2(_changeSizeValue));
    }
}

void ScreenControlsConfigurator::OnViewInitialized() {
    // A button that the view's resource lacks is skipped, and the others still work.
    auto wire = [](const engine::Ref<engine::ui::Button>& button, std::function<void()> action) {
        if (button) {
            button->onClick.Add(std::move(action));
        }
    };
    wire(_alphaPlusBtn, [this] { OnAlphaPlusBtnClicked(); });
    wire(_alphaMinusBtn, [this] { OnAlphaMinusBtnClicked(); });
    wire(_sizePlusBtn, [this] { OnSizePlusBtnClicked(); });
    wire(_sizeMinusBtn, [this] { OnSizeMinusBtnClicked(); });
    // The view changes no control itself: it raises the event and leaves the reset to the
    // listeners, which is why this handler captures nothing.
    wire(_resetToDefaultsBtn, [] { ResetToDefaults.Invoke(); });
    wire(_backBtn, [this] { OnBackButtonPressed(); });
}

void ScreenControlsConfigurator::OnViewDestroyed() {
    // Raised on destruction and not by the "Done" button, so that listeners hear of the closing
    // whichever way the view goes away.
    OnViewClosed.Invoke();
}

engine::SceneObject& ScreenControlsConfigurator::Build(engine::Scene& scene, engine::SceneObject* parent) {
    using namespace ShellUi;
    engine::SceneObject& root = Screen(scene, TypeName, parent);
    // Dims what lies behind without covering it. The result is used unchecked, so Screen has to
    // give the root an Image.
    root.GetComponent<engine::ui::Image>()->color({0.0f, 0.0f, 0.0f, 0.6f});
    auto& view = root.AddComponent<ScreenControlsConfigurator>();
    Label(scene, "Title", root, "On-screen controls", 200, 150, 400, 36, 24, engine::ui::TextAnchor::MiddleCenter)
        .color(kAccent);
    // Empty until a control becomes the current one.
    view._currentButtonNameText =
        &Label(scene, "_currentButtonNameText", root, "", 200, 190, 400, 30, 18, engine::ui::TextAnchor::MiddleCenter);
    view._alphaMinusBtn = &Button(scene, "_alphaMinusBtn", root, "Fainter", 200, 230, 190, 40);
    view._alphaPlusBtn = &Button(scene, "_alphaPlusBtn", root, "Stronger", 410, 230, 190, 40);
    view._sizeMinusBtn = &Button(scene, "_sizeMinusBtn", root, "Smaller", 200, 280, 190, 40);
    view._sizePlusBtn = &Button(scene, "_sizePlusBtn", root, "Larger", 410, 280, 190, 40);
    view._resetToDefaultsBtn = &Button(scene, "_resetToDefaultsBtn", root, "Reset all", 200, 330, 190, 40);
    view._backBtn = &Button(scene, "_backBtn", root, "Done", 410, 330, 190, 40);

    // The copies lie on a canvas that scales as the game's controls do, so their sizes mean the same.
    engine::SceneObject& copies = scene.CreateObject("ControlCopies", &root);
    copies.layer(5); // UI
    auto& canvas = copies.AddComponent<engine::ui::Canvas>();
    canvas.uiScaleMode(engine::ui::Canvas::ScaleMode::ScaleWithScreenSize);
    canvas.referenceResolution(kScreenControlsReference);
    canvas.sortingOrder(101);
    // No group is left out, so the extra buttons and the two panel buttons can be edited beside
    // the main ones.
    for (const ScreenControlPlace& place : ScreenControlPlaces()) {
        TouchScreenItemRepositioner& layout = PlaceScreenControl(scene, place, copies);
        auto& drag = layout.sceneObject().AddComponent<DragAndDrop>();
        // The drag component needs both links: the view, whose current control the step buttons
        // change, and the copy that it sits on.
        drag.controlsConfigurator = &view;
        drag.touchScreenItemRepositioner = &layout;
    }
    return root;
}

} // namespace Hollowmark::Game
