#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace Hollowmark::Game {

class ScreenControlsConfigurator;
class TouchScreenItemRepositioner;

// A control's copy in the layout editor: pressing selects the control, dragging puts it at the pointer.
class DragAndDrop : public engine::Component, public engine::ui::IPointerDownHandler, public engine::ui::IDragHandler {
public:
    engine::Ref<ScreenControlsConfigurator> controlsConfigurator;
    engine::Ref<TouchScreenItemRepositioner> touchScreenItemRepositioner;

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
};

} // namespace Hollowmark::Game
