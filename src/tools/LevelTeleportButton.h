#pragma once

#include "hud/GuiBase.h"

namespace Hollowmark {

// A developer button that switches play to one fixed level.
class LevelTeleportButton : public GuiBase {
public:
    int levelToLoad = 0;

    void Load();
};

} // namespace Hollowmark
