/*
 * Passes a click on to SubmitTarget together with the button's Value and swaps the picture in
 * ButtonBG while the pointer is over it. The pointer events only forward to the plain On methods,
 * so both routes act alike.
 */
#include "hud/ChargenButton.h"

#include "hud/HudArt.h"
#include "hud/MainMenuHud.h"

#include "engine/ui/Text.h"

namespace Hollowmark {

void ChargenButton::Start() {
    GuiBase::Start();
    if (_RES == GAME_GK2 && ButtonText) {
        ButtonText->color(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
}

void ChargenButton::OnClick() {
    // Without a target a click does nothing.
    if (SubmitTarget) {
        SubmitTarget->ButtonClickMainMenu(Value);
    }
}

void ChargenButton::OnHoverEnter() {
    ShowPicture(ButtonBG, ButtonOn);
}

void ChargenButton::OnHoverExit() {
    ShowPicture(ButtonBG, ButtonOff);
}

void ChargenButton::OnPointerClick(engine::ui::PointerEventData& /*data*/) {
    OnClick();
}

void ChargenButton::OnPointerEnter(engine::ui::PointerEventData& /*data*/) {
    OnHoverEnter();
}

void ChargenButton::OnPointerExit(engine::ui::PointerEventData& /*data*/) {
    OnHoverExit();
}

} // namespace Hollowmark
