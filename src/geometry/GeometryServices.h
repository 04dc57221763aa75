#pragma once

#include <functional>

namespace Hollowmark {

// What the level mesh builder asks of subsystems built elsewhere. Each hook is wired by its owner once that
// exists; until then the defaults do nothing.
struct GeometryServices {
    // After a partial rebuild in editor mode: the in-game editor refreshes its map of the level (wired by the
    // editor when it wakes).
    static std::function<void()> RefreshEditorTileMap;

    static void Reset();
};

} // namespace Hollowmark
