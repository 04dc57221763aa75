/*
 * Passes the button's level number to the world controller, and does nothing without one.
 */
#include "tools/LevelTeleportButton.h"

#include "world/GameWorldController.h"

namespace Hollowmark {

void LevelTeleportButton::Load() {
    if (GameWorldController* world = GameWorldController::instance) {
        world->SwitchLevel(static_cast<int16_t>(levelToLoad));
    }
}

} // namespace Hollowmark
