#pragma once

#include "hud/GuiBase.h"

#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

#include <vector>

namespace engine::ui {
class RectTransform;
}

namespace Hollowmark {

// A HUD widget the player can drag around while the 3D view is full screen; its rectangles in rectT move together.
// Its drag-begin, drag and drag-end pointer events drive DragStart, OnDrag and DragEnd.
class GuiBase_Draggable : public GuiBase,
                          public engine::ui::IBeginDragHandler,
                          public engine::ui::IDragHandler,
                          public engine::ui::IEndDragHandler {
public:
    std::vector<engine::Ref<engine::ui::RectTransform>> rectT = std::vector<engine::Ref<engine::ui::RectTransform>>(1);
    bool Dragging = false; // clicks are ignored while it is set

    void Start() override {}

    void DragStart();
    void OnDrag(const engine::ui::PointerEventData& data);
    void DragEnd();

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;

private:
    static bool ViewIsFullScreen();
};

} // namespace Hollowmark
