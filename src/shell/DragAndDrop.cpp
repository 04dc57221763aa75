/*
 * Passes a press to the configurator as the current button and a drag to the repositioner as a new
 * position; each handler does nothing when the object it calls is unset.
 */
#include "shell/DragAndDrop.h"

#include "shell/InputManager.h"
#include "shell/ScreenControlsConfigurator.h"
#include "shell/TouchScreenItemRepositioner.h"

namespace Hollowmark::Game {

void DragAndDrop::OnPointerDown(engine::ui::PointerEventData&) {
    if (controlsConfigurator) {
        controlsConfigurator->CurrentButton(touchScreenItemRepositioner.get());
    }
}

void DragAndDrop::OnDrag(engine::ui::PointerEventData&) {
    if (touchScreenItemRepositioner) {
        // The position comes from InputManager, not from the event's own data.
        const glm::vec2 p = InputManager::MousePosition();
        touchScreenItemRepositioner->Position({p.x, p.y, 0.0f});
    }
}

} // namespace Hollowmark::Game
