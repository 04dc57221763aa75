#pragma once

#include "hud/GuiBase.h"

#include "engine/ui/PointerEvents.h"

#include <cstdint>

namespace Hollowmark {

// Base of the HUD's scroll arrows; a click calls OnClick.
class Scrollbutton : public GuiBase, public engine::ui::IPointerClickHandler {
public:
    virtual void OnClick() {}
    void OnPointerClick(engine::ui::PointerEventData& /*data*/) override { OnClick(); }
};

// An arrow of the statistics panel: scrolls the skill list by stepSize within its bounds.
class ScrollButtonStatsDisplay : public Scrollbutton {
public:
    int PreviousValue = -1;
    int stepSize = 1;
    static int ScrollValue;
    int MaxScrollValue = 14;
    int MinScrollValue = 0;

    void OnClick() override;
    void Update() override;
};

// An arrow of the inventory panel: scrolls the eight backpack cells through the open container, four at a time.
class ScrollButtonInventory : public Scrollbutton {
public:
    int16_t stepSize = 4;
    static int16_t ScrollValue;
    int16_t MaxScrollValue = 0;
    int16_t MinScrollValue = 0;
    int previousScrollValue = -1;

    void OnClick() override;
    void Update() override;
};

} // namespace Hollowmark
