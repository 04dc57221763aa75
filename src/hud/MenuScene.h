#pragma once

namespace engine {
class SceneObject;
}

namespace Hollowmark {

class GKHUD;
class MainMenuHud;
class OptionsMenuControl;
namespace hud_layout {
class Builder;
}

// The menus of the HUD canvas: the title menu with its saved-game list and the creation panel, the in-game
// options menu over the side panels, and the game-select panel's buttons.
class MenuScene {
public:
    static MainMenuHud& BuildTitleMenu(hud_layout::Builder& b, GKHUD& hud, engine::SceneObject& ui);
    static OptionsMenuControl& BuildOptionsMenu(hud_layout::Builder& b, GKHUD& hud, engine::SceneObject& ui);
    static void BuildGameSelect(hud_layout::Builder& b, GKHUD& hud);
};

} // namespace Hollowmark
