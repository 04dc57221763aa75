#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Canvas;
}

namespace Hollowmark::Game {

// Brings one canvas (the touch-camera area's) in front while mouse look is on, when the setting
// PreferFullScreenTouchCameraInMouseMode is on.
class CanvasSortOrderChanger : public engine::Component {
public:
    engine::Ref<engine::ui::Canvas> _canvas;
    int _targetSortOrderValue = 0;
    int _initialSortOrderValue = 0;

    // The canvas's sorting order is taken when it is created (a canvas on its own object), or when it starts
    // for a canvas the scene sets after creating it.
    void Awake() override;
    void Start() override;
    void ChangeSortOrder();
    void ChangeSortOrderToDefault();

private:
    bool remembered_ = false;
};

} // namespace Hollowmark::Game
