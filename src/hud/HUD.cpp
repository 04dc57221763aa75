/*
 * Keeps the current cursor picture; a null one is stored but leaves both images unchanged.
 */
#include "hud/HUD.h"

#include "hud/HudArt.h"

namespace Hollowmark {

void HUD::CursorIcon(TexturePtr value) {
    cursorIcon_ = std::move(value);
    ShowPicture(FreeLookCursor, cursorIcon_);
    ShowPicture(MouseLookCursor, cursorIcon_);
}

} // namespace Hollowmark
