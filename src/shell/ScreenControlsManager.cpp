#include "shell/ScreenControlsManager.h"

#include "engine/core/Statics.h"

namespace Hollowmark::Game {

const bool ScreenControlsManager::registered_ = engine::Statics::Register([] { _keys.clear(); });

void ScreenControlsManager::OnKeyDown(int keyCode) {
    _keys[keyCode] = true;
}

void ScreenControlsManager::OnKeyUp(int keyCode) {
    _keys[keyCode] = false;
}

bool ScreenControlsManager::IsKeyPressed(int keyCode) {
    auto it = _keys.find(keyCode);
    return it != _keys.end() && it->second;
}

} // namespace Hollowmark::Game
