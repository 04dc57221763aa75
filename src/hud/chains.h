#pragma once

#include "hud/GuiBase_Draggable.h"

#include "engine/ui/PointerEvents.h"

namespace Hollowmark {

// The chain pull that turns the side panels over: inventory and statistics in turn, and from the rune bag back to
// the inventory. Ignored while dragged or while a turn runs.
class chains : public GuiBase_Draggable, public engine::ui::IPointerClickHandler {
public:
    // The side panel in front (0 inventory, 1 statistics, 2 rune bag), or the last other HUD mode.
    static int ActiveControl;

    void Start() override;
    void OnClick();
    void Refresh();
    void OnPointerClick(engine::ui::PointerEventData& data) override;
};

} // namespace Hollowmark
