#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {
class OnScreenStick;
class RectTransform;
} // namespace engine::ui

namespace Hollowmark::Game {

// The movement stick: its knob travels as far as the knob is wide, and the first touch tells the first-person
// controller that the stick is in use.
class Joystick : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    engine::Event<> OnJoystickStartedToMove;
    engine::Ref<engine::ui::OnScreenStick> _joystick;
    engine::Ref<engine::ui::RectTransform> _joystickKnob;

    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& data) override;
};

} // namespace Hollowmark::Game
