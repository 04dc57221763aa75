/*
 * Gets both pictures from the menu at start, swaps them as the pointer comes and goes, and hands
 * each click's code to the menu. The pointer events forward to methods without event data.
 */
#include "hud/OptionsMenuButton.h"

#include "hud/HudArt.h"
#include "hud/OptionsMenuControl.h"

namespace Hollowmark {

void OptionsMenuButton::Start() {
    GuiBase::Start();
    // Without a menu the pictures stay as set and clicks do nothing.
    if (SubmitTarget) {
        ButtonOff = SubmitTarget->Art(ButtonOffIndex);
        ButtonOn = SubmitTarget->Art(ButtonOnIndex);
    }
    ShowPicture(ButtonBG, ButtonOff);
}

void OptionsMenuButton::OnClick() {
    if (SubmitTarget) {
        SubmitTarget->ButtonClickOptionsMenu(index);
    }
}

void OptionsMenuButton::OnHoverEnter() {
    ShowPicture(ButtonBG, ButtonOn);
}

void OptionsMenuButton::OnHoverExit() {
    ShowPicture(ButtonBG, ButtonOff);
}

void OptionsMenuButton::OnPointerClick(engine::ui::PointerEventData& /*data*/) {
    OnClick();
}

void OptionsMenuButton::OnPointerEnter(engine::ui::PointerEventData& /*data*/) {
    OnHoverEnter();
}

void OptionsMenuButton::OnPointerExit(engine::ui::PointerEventData& /*data*/) {
    OnHoverExit();
}

} // namespace Hollowmark
