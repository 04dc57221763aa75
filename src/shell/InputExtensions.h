#pragma once

namespace Hollowmark::Game {

struct InputExtensions {
    // The mouse button of a UI pointer event: 0 left (and any touch), 1 right, 2 middle.
    template <typename PointerEvent> static int GetPointerId(const PointerEvent& pointerEvent) {
        return pointerEvent.button;
    }
};

} // namespace Hollowmark::Game
