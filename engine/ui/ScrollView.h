#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class RectTransform;

// Scrolls a content rectangle up and down inside a viewport (its own rectangle when none is set; give the viewport
// a RectMask to clip). The content hangs from the viewport's top: its anchored y is how far it is scrolled. The
// mouse wheel scrolls by scrollSensitivity canvas units a notch; dragging moves the content with the pointer.
class ScrollView : public Component, public IScrollHandler, public IBeginDragHandler, public IDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool vertical = true;
    float scrollSensitivity = 20.0f;

    // 1 at the top, 0 at the bottom; 1 when the content fits.
    float verticalNormalizedPosition() const;
    void verticalNormalizedPosition(float value);

    void OnScroll(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& /*data*/) override {}
    void OnDrag(PointerEventData& data) override;

private:
    RectTransform* View() const;
    float Range() const;
    void ScrollTo(float offset);
};

} // namespace engine::ui
