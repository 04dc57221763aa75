#pragma once

#include "hud/GuiBase.h"

#include "engine/scene/Ref.h"

#include <array>

namespace Hollowmark {

class InteractionModeControlItem;

// The row of six interaction-mode buttons (0 options ... 5 use). The buttons have no art yet.
class InteractionModeControl : public GuiBase {
public:
    static bool UpdateNow; // the buttons must redraw from Character::InteractionMode

    std::array<engine::Ref<InteractionModeControlItem>, 6> ControlItems{};

    // isOn cleared on every button but LeaveOn.
    void TurnOffOthers(int LeaveOn);

    void Update() override;
    void OnDestroy() override;
};

// One button of the row; its shortcut key presses it.
class InteractionModeControlItem : public GuiBase {
public:
    int InteractionMode = 0;
    bool isOn = false;
    engine::Ref<InteractionModeControl> imc;
    int ShortCutKey = 0;

    void OnClick();
    void Update() override;
};

} // namespace Hollowmark
