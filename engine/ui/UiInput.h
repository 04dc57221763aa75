#pragma once

namespace engine::ui {

class EventSystem;

// The event system's feed from the input devices: the first finger on the screen, else the mouse (a button
// pressed and released within one frame counts as held for that frame), the frame's typed text, and the frame's
// key presses and repeats the widgets answer. Install it as EventSystem::inputFeed.
void FeedFromInput(EventSystem& events);

} // namespace engine::ui
