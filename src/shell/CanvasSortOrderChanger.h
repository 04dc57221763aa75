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

    // Remembers the canvas's sorting order; with the canvas set after creation, call Remember once it is.
    void Awake() override;
    void Remember();
    void ChangeSortOrder();
    void ChangeSortOrderToDefault();
};

} // namespace Hollowmark::Game
