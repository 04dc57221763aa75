#pragma once

#include "hud/GuiBase.h"

#include <string>
#include <vector>

namespace Hollowmark {

// The title menu, without its menus yet; the start of play shows and hides its scene object.
class MainMenuHud : public GuiBase {
public:
    static MainMenuHud* instance;

    int MenuMode = 0; // 0 title buttons, 1 character creation, 2 saved-game list
    int chargenStage = 0;
    std::vector<std::string> saveNames = std::vector<std::string>(4);

    void Start() override;
    void OnDestroy() override;
};

} // namespace Hollowmark
