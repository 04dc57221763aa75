/*
 * Moves a widget's rectangles by the pointer's movement, but only while the 3D view fills the
 * screen.
 */
#include "hud/GuiBase_Draggable.h"

#include "conversation/ConversationVM.h"
#include "hud/GKHUD.h"
#include "hud/WindowDetectGK.h"

#include "engine/ui/RectTransform.h"

namespace Hollowmark {

bool GuiBase_Draggable::ViewIsFullScreen() {
    return GKHUD::instance && GKHUD::instance->window && GKHUD::instance->window->FullScreen;
}

void GuiBase_Draggable::DragStart() {
    if (ViewIsFullScreen()) {
        Dragging = true;
    }
}

void GuiBase_Draggable::OnDrag(const engine::ui::PointerEventData& data) {
    if (!ViewIsFullScreen() || ConversationVM::InConversation) {
        // During a conversation the widgets stay put, although DragStart may still have set
        // Dragging.
        return;
    }
    for (auto& rect : rectT) {
        if (rect) {
            const glm::vec3 at = rect->position();
            rect->position({at.x + data.delta.x, at.y + data.delta.y, at.z});
        }
    }
}

void GuiBase_Draggable::DragEnd() {
    if (ViewIsFullScreen()) {
        // ViewIsFullScreen has already checked both pointers used here.
        GKHUD::instance->window->updateUIPositions();
    }
    // Cleared in either view mode, so leaving full screen in mid-drag does not block clicks for
    // good.
    Dragging = false;
}

void GuiBase_Draggable::OnBeginDrag(engine::ui::PointerEventData& /*data*/) {
    DragStart();
}
void GuiBase_Draggable::OnDrag(engine::ui::PointerEventData& data) {
    // The const cast picks the other overload; without it this function would call itself
    // endlessly.
    OnDrag(static_cast<const engine::ui::PointerEventData&>(data));
}
void GuiBase_Draggable::OnEndDrag(engine::ui::PointerEventData& /*data*/) {
    DragEnd();
}

} // namespace Hollowmark
