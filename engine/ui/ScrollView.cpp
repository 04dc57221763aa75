/*
 * Scrolls by changing the content's anchored y, where 0 is the top and Range() the bottom. The
 * wheel, dragging and the normalized setter all end in ScrollTo, which keeps the offset within
 * those limits.
 */
#include "engine/ui/ScrollView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

RectTransform* ScrollView::View() const {
    return viewport ? viewport.get() : GetComponent<RectTransform>();
}

// Uses the heights of the last layout: content 500 high in a view of 200 can scroll by 300;
// content that fits gives 0.
float ScrollView::Range() const {
    RectTransform* view = View();
    if (!content || !view) {
        return 0.0f;
    }
    return std::max(0.0f, content->rect().height - view->rect().height);
}

void ScrollView::ScrollTo(float offset) {
    if (!content) {
        return;
    }
    const glm::vec2 at = content->anchoredPosition();
    content->anchoredPosition({at.x, std::clamp(offset, 0.0f, Range())});
}

float ScrollView::verticalNormalizedPosition() const {
    const float range = Range();
    return range > 0.0f && content ? 1.0f - content->anchoredPosition().y / range : 1.0f;
}

// The inverse of the getter: with a range of 300, 0.75 scrolls to 75, and 75 reads back as 0.75.
void ScrollView::verticalNormalizedPosition(float value) {
    ScrollTo((1.0f - std::clamp(value, 0.0f, 1.0f)) * Range());
}

void ScrollView::OnScroll(PointerEventData& data) {
    if (vertical && content && isActiveAndEnabled()) {
        // The wheel turned up shows what is above.
        ScrollTo(content->anchoredPosition().y - data.scrollDelta.y * scrollSensitivity);
    }
}

void ScrollView::OnDrag(PointerEventData& data) {
    if (vertical && content && isActiveAndEnabled() && data.button == 0) {
        // The pointer's movement is in pixels, the offset in canvas units.
        const float scale = content->canvasScale() > 0.0f ? content->canvasScale() : 1.0f;
        ScrollTo(content->anchoredPosition().y + data.delta.y / scale);
    }
}

} // namespace engine::ui
