#pragma once

namespace Hollowmark::Game {

// The game's action set in the project-wide actions: "Move" and "Look" (two-axis values) and the button actions
// of the input manager's key-code table, bound for the "KeyboardMouse" and "Gamepad" control schemes; the
// "Touch" scheme's on-screen controls press the actions themselves. Actions that already have bindings are
// left as they are, so building the game scene again changes nothing.
void AddGameInputActions();

} // namespace Hollowmark::Game
