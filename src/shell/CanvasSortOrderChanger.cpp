/*
 * Switches a canvas between its remembered sorting order and a target order. Awake or Start must
 * have stored the original value before either change method runs, because both can write it back.
 */
#include "shell/CanvasSortOrderChanger.h"

#include "core/GameModel.h"
#include "player/GKCharacter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Hollowmark::Game {

void CanvasSortOrderChanger::Awake() {
    if (!_canvas) {
        _canvas = GetComponent<engine::ui::Canvas>();
    }
    if (_canvas) {
        _initialSortOrderValue = _canvas->sortingOrder();
        remembered_ = true;
    }
}

void CanvasSortOrderChanger::Start() {
    // The flag keeps this from reading the order a second time, when a change may already have
    // replaced the original.
    if (!remembered_ && _canvas) {
        _initialSortOrderValue = _canvas->sortingOrder();
        remembered_ = true;
    }
}

void CanvasSortOrderChanger::ChangeSortOrder() {
    if (!GameModel::CurrentModel().PreferFullScreenTouchCameraInMouseMode || !_canvas) {
        return;
    }
    const GKCharacter* player = GKCharacter::Instance;
    // No player counts as mouse look off, which selects the initial order.
    const bool mouseLook = player && player->MouseLookEnabled;
    _canvas->sortingOrder(mouseLook ? _targetSortOrderValue : _initialSortOrderValue);
}

void CanvasSortOrderChanger::ChangeSortOrderToDefault() {
    if (GameModel::CurrentModel().PreferFullScreenTouchCameraInMouseMode && _canvas) {
        _canvas->sortingOrder(_initialSortOrderValue);
    }
}

} // namespace Hollowmark::Game
