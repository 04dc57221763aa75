/*
 * Draws a title button and reports its clicks. Start creates the shared art loader on demand, Show
 * fetches the off or on picture from it, and the pointer handlers forward to the hover and click
 * methods. Under GAME_GKDEMO no picture is drawn here, but clicks still reach SubmitTarget.
 */
#include "hud/MainMenuButton.h"

#include "core/GRLoader.h"
#include "hud/HudArt.h"
#include "hud/MainMenuHud.h"

#include "engine/core/Statics.h"

namespace Hollowmark {

std::unique_ptr<GRLoader> MainMenuButton::ButtonLoader;

namespace {
// Emptying the shared loader makes the next Start build a fresh one.
const bool registered = engine::Statics::Register([] { MainMenuButton::ButtonLoader.reset(); });
} // namespace

void MainMenuButton::Start() {
    if (_RES == GAME_GKDEMO) {
        return;
    }
    if (!ButtonLoader) {
        ButtonLoader = std::make_unique<GRLoader>(GRLoader::OPBTN_GR, 6);
    }
    Show(ButtonOffIndex);
}

void MainMenuButton::Show(int index) {
    if (_RES != GAME_GKDEMO && ButtonLoader) {
        ShowPicture(ButtonBG, ButtonLoader->LoadImageAt(index));
    }
}

void MainMenuButton::OnClick() {
    if (SubmitTarget) {
        SubmitTarget->ButtonClickMainMenu(Value);
    }
}

void MainMenuButton::OnHoverEnter() {
    Show(ButtonOnIndex);
}

void MainMenuButton::OnHoverExit() {
    Show(ButtonOffIndex);
}

void MainMenuButton::OnPointerClick(engine::ui::PointerEventData& /*data*/) {
    OnClick();
}

void MainMenuButton::OnPointerEnter(engine::ui::PointerEventData& /*data*/) {
    OnHoverEnter();
}

void MainMenuButton::OnPointerExit(engine::ui::PointerEventData& /*data*/) {
    OnHoverExit();
}

} // namespace Hollowmark
