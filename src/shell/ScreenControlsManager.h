#pragma once

#include "engine/scene/Component.h"

#include <unordered_map>

namespace Hollowmark::Game {

// The keys that the on-screen buttons hold down now, by the engine's key-code numbers, polled by the game beside
// the input layer's own key queries.
class ScreenControlsManager : public engine::Component {
public:
    static void OnKeyDown(int keyCode);
    static void OnKeyUp(int keyCode);
    // False for a key that no button has pressed.
    static bool IsKeyPressed(int keyCode);

private:
    static const bool registered_;
    static inline std::unordered_map<int, bool> _keys;
};

} // namespace Hollowmark::Game
