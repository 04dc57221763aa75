/*
 * Turns a pointer click into LoadSave on the title menu; without a menu nothing happens.
 */
#include "hud/SaveGameButton.h"

#include "hud/MainMenuHud.h"

namespace Hollowmark {

void SaveGameButton::OnClick() {
    if (SubmitTarget) {
        SubmitTarget->LoadSave(slotNo);
    }
}

void SaveGameButton::OnPointerClick(engine::ui::PointerEventData& /*data*/) {
    OnClick();
}

} // namespace Hollowmark
