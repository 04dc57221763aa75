#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace Hollowmark::Game {

// A save slot button of the options menu. It takes the typed save name; it does not save yet.
class SaveMenuButton : public engine::Component {
public:
    int _saveSlot = 0;
    virtual void OnTextSumbit(const std::string& /*text*/) {}
};

} // namespace Hollowmark::Game
