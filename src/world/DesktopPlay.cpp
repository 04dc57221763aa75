/*
 * Compares this frame's menu state with the last one and acts only on the change: leaving a menu
 * takes mouse look, and arriving at the title selects keyboard and mouse input.
 */
#include "world/DesktopPlay.h"

#include "hud/GKHUD.h"
#include "hud/InteractionModeControl.h"
#include "hud/WindowDetectGK.h"
#include "shell/InputManager.h"
#include "world/GameWorldController.h"

#include "engine/scene/SceneObject.h"

namespace Hollowmark {

void DesktopPlay::Follow() {
    GameWorldController* world = GameWorldController::instance;
    GKHUD* hud = GKHUD::instance;
    const bool title = world && world->AtMainMenu;
    const bool options = hud && hud->InteractionControlGK1 && hud->InteractionControlGK1->OptionsMenu &&
                         hud->InteractionControlGK1->OptionsMenu->activeInHierarchy();
    const bool menu = title || options;
    // With LevelNo below 0 the view stays as it is, even when a menu has just closed.
    if (inMenu && !menu && world && world->LevelNo >= 0) {
        WindowDetectGK::SwitchToMouseLook();
    }
    if (title && !atTitle) {
        Game::InputManager::SetCurrentInputType(Game::InputManager::InputType::KeyboardMouse);
    }
    inMenu = menu;
    atTitle = title;
}

} // namespace Hollowmark
