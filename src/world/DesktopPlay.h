#pragma once

namespace Hollowmark {

// Desktop play is keyboard and mouse: whenever the title menu or the options menu gives way to play (a new
// character, a quick start, a restore, a return to the game), the view takes mouse look again, so the mouse turns
// it without leaving the window; the menus themselves free the pointer. The app's loop calls Follow after every
// frame.
struct DesktopPlay {
    bool inMenu = false;
    bool atTitle = false;

    void Follow();
};

} // namespace Hollowmark
