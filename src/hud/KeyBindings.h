#pragma once

#include "hud/GuiBase.h"

namespace Hollowmark {

// The key codes of the game's own commands; code that reacts to them asks the input layer about these codes.
class KeyBindings : public GuiBase {
public:
    static KeyBindings* instance;

    int FlyUp = 114;
    int FlyDown = 118;
    int ToggleMouseLook = 101;
    int TrackSkill = 116;
    int InteractionOptions = 282;
    int InteractionTalk = 283;
    int InteractionPickup = 284;
    int InteractionLook = 285;
    int InteractionAttack = 286;
    int InteractionUse = 287;

    // The six interaction-mode keys into buttons 0 to 5 of the GK1 panel, then of the GK2 panel.
    void ApplyBindings();

    void Awake() override;
    void OnDestroy() override;
};

} // namespace Hollowmark
