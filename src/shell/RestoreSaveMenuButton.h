#pragma once

#include "shell/MenuButton.h"

namespace Hollowmark::Game {

// Restores its slot at once.
class RestoreSaveMenuButton : public MenuButton {
public:
    void OnSaveButtonClicked() override;
};

} // namespace Hollowmark::Game
