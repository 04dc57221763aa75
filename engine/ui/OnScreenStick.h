#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

#include <glm/vec2.hpp>

namespace engine::ui {

class RectTransform;

// An on-screen joystick: while a pointer that pressed it is dragged, its knob follows the pointer up to
// `movementRange` canvas units from the rest position and it reports the two-axis direction (each part -1..1,
// the knob's offset over the range); let go, the knob springs back and it reports (0, 0).
class OnScreenStick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    float movementRange = 50.0f;
    Ref<RectTransform> knob; // moved with the pointer; the stick's own rectangle when none is set
    Event<glm::vec2> onValueChanged;

    const glm::vec2& value() const { return value_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

private:
    void MoveTo(glm::vec2 screenPoint);
    void Report(glm::vec2 value);

    glm::vec2 value_{0.0f};
    glm::vec2 rest_{0.0f};
    bool held_ = false;
};

} // namespace engine::ui
