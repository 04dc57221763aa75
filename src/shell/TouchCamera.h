#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <glm/glm.hpp>

namespace engine::ui {
class Image;
}

namespace Hollowmark::Game {

// An invisible drag area that produces the look vector under touch input from one tracked touch at a time.
class TouchCamera : public engine::Component {
public:
    static constexpr int DefaultPointerId = -1;

    glm::vec2 CurrentTouchDelta{0.0f};
    float _smoothness = 5.0f;
    bool _resetOnLateUpdate = true;
    int _pointerId = DefaultPointerId;
    // The drag area's picture: it takes the pointer only under touch input.
    engine::Ref<engine::ui::Image> area;

    // Pointer events over the area: the pointer's id and its movement since the last event, in pixels.
    void OnPointerDown(int pointerId, glm::vec2 delta);
    void OnDrag(int pointerId, glm::vec2 delta);
    void OnPointerUp(int pointerId);

    void Update() override;
    // A resting finger does not keep turning the view.
    void LateUpdate() override;
};

} // namespace Hollowmark::Game
