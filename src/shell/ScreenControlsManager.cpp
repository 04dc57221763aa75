/*
 * Keeps the state of the on-screen keys and shows or hides the controls. Buttons report through
 * OnKeyDown and OnKeyUp into static maps, which the game polls with IsKeyPressed and WentDown, so
 * the key state belongs to no single instance. Visibility is worked out afresh in ApplyVisibility
 * at Start and on two events.
 */
#include "shell/ScreenControlsManager.h"

#include "core/GameModel.h"
#include "shell/NavigatorHolder.h"

#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"

namespace Hollowmark::Game {

const bool ScreenControlsManager::registered_ = engine::Statics::Register([] {
    _keys.clear();
    downFrames_.clear();
});

void ScreenControlsManager::OnKeyDown(int keyCode) {
    _keys[keyCode] = true;
    downFrames_[keyCode] = engine::Time::frameCount;
}

// A press in frame 200 gives true in frame 200 and false from 201 on, though IsKeyPressed stays
// true while the button is held. The lookup uses find, so asking about a key adds no entry.
bool ScreenControlsManager::WentDown(int keyCode) {
    auto it = downFrames_.find(keyCode);
    return it != downFrames_.end() && it->second == engine::Time::frameCount && IsKeyPressed(keyCode);
}

void ScreenControlsManager::OnKeyUp(int keyCode) {
    _keys[keyCode] = false;
}

bool ScreenControlsManager::IsKeyPressed(int keyCode) {
    auto it = _keys.find(keyCode);
    return it != _keys.end() && it->second;
}

void ScreenControlsManager::ApplyVisibility() {
    if (_rootPanel) {
        // On a desktop they are for touch input only: with keys and a mouse they would hide the view and the menus.
        _rootPanel->SetActive(!GameModel::CurrentModel().HideScreenControls && InputManager::IsTouchActive());
    }
}

// The scene hands over its references after adding the component, so the set-up waits for Start.
void ScreenControlsManager::Start() {
    // The events below tell only of later changes, so the first state is set here.
    ApplyVisibility();
    closedToken_ = NavigatorHolder::OnRootViewClosed.Add([this] { ApplyVisibility(); });
    typeToken_ = InputManager::OnInputTypeChanged.Add([this](InputManager::InputType) { ApplyVisibility(); });
    if (_showExtraBtnsButton) {
        _showExtraBtnsButton->onClick.Add([this] {
            if (_extraButtonsHolder) {
                _extraButtonsHolder->SetActive(!_extraButtonsHolder->activeSelf());
            }
        });
    }
    if (_hideAllScreenControlsBtn) {
        _hideAllScreenControlsBtn->onClick.Add([this] {
            if (_allBtnsHolder) {
                _allBtnsHolder->SetActive(!_allBtnsHolder->activeSelf());
            }
        });
    }
}

void ScreenControlsManager::OnDestroy() {
    // Both handlers capture this, so they must be gone before the component is.
    NavigatorHolder::OnRootViewClosed.Remove(closedToken_);
    InputManager::OnInputTypeChanged.Remove(typeToken_);
}

} // namespace Hollowmark::Game
