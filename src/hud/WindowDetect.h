#pragma once

#include "hud/GuiBase.h"

namespace Hollowmark {

// Base of the 3D-view window: the flags the rest of the HUD reads.
class WindowDetect : public GuiBase {
public:
    static bool WaitingForInput;    // the typed-input box waits; clicks and hot keys are ignored
    static bool InMap;              // the map panel is open; tile tracking pauses
    static bool CursorInMainWindow; // the pointer is over the view
    static bool ContextUIEnabled;   // context descriptions wanted (settings)
    static bool ContextUIUse;       // the interaction mode allows them (modes 1, 2 and 5)

    bool MouseHeldDown = false;
    bool FullScreen = false;
    bool JustClicked = false;
    float WindowWaitCount = 0.0f;

    // Keeps the managed HUD elements' current positions as their full-screen layout; it keeps nothing yet.
    virtual void updateUIPositions() {}
};

} // namespace Hollowmark
