/*
 * Passes the button's press and release to ScreenControlsManager as key down and key up of the
 * same _keyCode.
 */
#include "shell/TouchScreenButton.h"

#include "shell/ScreenControlsManager.h"

namespace Hollowmark::Game {

void TouchScreenButton::OnPointerDown(engine::ui::PointerEventData&) {
    ScreenControlsManager::OnKeyDown(_keyCode);
}

void TouchScreenButton::OnPointerUp(engine::ui::PointerEventData&) {
    ScreenControlsManager::OnKeyUp(_keyCode);
}

} // namespace Hollowmark::Game
