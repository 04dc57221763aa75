/*
 * Gives widgets their common usable check and turns primary clicks into button and toggle events.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && Canvas::IsInteractable(sceneObject());
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button == 0) {
        Press();
    }
}

// Checks here too, so a call from code does nothing on a disabled button.
void Button::Press() {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

void Toggle::isOn(bool value) {
    if (isOn_ != value) {
        SetIsOnWithoutNotify(value);
        // Raised after the graphic is updated, so handlers see the new state.
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (graphic) {
        graphic->enabled(isOn_);
    }
}

// Brings the graphic in line with isOn_, which may have been set before the graphic was assigned.
void Toggle::Start() {
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button == 0 && IsInteractable()) {
        isOn(!isOn_);
    }
}

} // namespace engine::ui
