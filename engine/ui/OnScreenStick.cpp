/*
 * Turns a pointer held on the stick into a direction. A press stores the knob's rest position,
 * presses and drags go through MoveTo, and the release puts the knob back and reports zero.
 */
#include "engine/ui/OnScreenStick.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

namespace engine::ui {

void OnScreenStick::OnPointerDown(PointerEventData& data) {
    RectTransform* moved = knob ? knob.get() : GetComponent<RectTransform>();
    rest_ = moved ? moved->anchoredPosition() : glm::vec2(0.0f);
    held_ = true;
    MoveTo(data.position);
}

void OnScreenStick::OnDrag(PointerEventData& data) {
    if (held_) {
        MoveTo(data.position);
    }
}

void OnScreenStick::OnPointerUp(PointerEventData&) {
    if (!held_) {
        return;
    }
    held_ = false;
    if (RectTransform* moved = knob ? knob.get() : GetComponent<RectTransform>()) {
        moved->anchoredPosition(rest_);
    }
    Report(glm::vec2(0.0f));
}

void OnScreenStick::MoveTo(glm::vec2 screenPoint) {
    auto* area = GetComponent<RectTransform>();
    glm::vec2 local(0.0f);
    // Without a layout or a positive range nothing is reported and value_ stays as it was.
    if (!area || !area->ScreenPointToLocalPoint(screenPoint, local) || movementRange <= 0.0f) {
        return;
    }
    const float length = glm::length(local);
    if (length > movementRange) {
        // Shortens the offset but keeps its direction: with range 50, (60, 80) has length 100 and
        // becomes (30, 40), reported as (0.6, 0.8).
        local *= movementRange / length;
    }
    if (knob && knob.get() != area) {
        knob->anchoredPosition(rest_ + local);
    }
    Report(local / movementRange);
}

void OnScreenStick::Report(glm::vec2 value) {
    value_ = value;
    onValueChanged.Invoke(value);
}

} // namespace engine::ui
