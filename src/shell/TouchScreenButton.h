#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace Hollowmark::Game {

// An on-screen button that holds a keyboard key down while it is pressed.
class TouchScreenButton : public engine::Component,
                          public engine::ui::IPointerDownHandler,
                          public engine::ui::IPointerUpHandler {
public:
    int _keyCode = 0; // the engine's key-code number

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
};

} // namespace Hollowmark::Game
